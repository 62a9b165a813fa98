#pragma once

#include "vehicle/skills/card_roll_screen.h"

// Sells rolls, each of which raises one skill at random.
class SkillCardScreen : public CardRollScreen {
 public:
  static inline engine::Ref<SkillCardScreen> Instance;

  static void Describe(engine::Schema<SkillCardScreen>& schema);

  void BuySkill();

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnFocus(bool focused) override;

  void UpdatePrice();
  engine::Routine Roll();
  void GrantLevel();
  // Also cuts a roll short: it is paid for, so its level is granted.
  void FinishRoll();

  int currentPrice = 0;
  engine::RoutineHandle roll;
  // The card that the running roll stops on, until it has its level.
  engine::Ref<SkillCard> owed;
  bool isRolling = false;
};
