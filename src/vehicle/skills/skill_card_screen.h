#pragma once

#include "shell/home/menu_panel.h"

namespace engine {
class AudioSource;
class RawImage;
class Template;
class Text;
}  // namespace engine

namespace Brenwick::Skills {
class Skill;
}

class GenericInfoPopup;
class SkillCard;

// Sells rolls, each of which raises one skill at random.
class SkillCardScreen : public MenuPanel {
 public:
  static inline engine::Ref<SkillCardScreen> Instance;

  static void Describe(engine::Schema<SkillCardScreen>& schema);

  engine::Ref<MenuPanel> BackPanel() const override { return backPanel; }

  void BuySkill();
  void ShowPopup(const Brenwick::Skills::Skill& skill);
  void CreateUpgradeFX();

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnFocus(bool focused) override;

  void UpdatePrice();
  void DestroyUpgradeFX();
  engine::Routine Roll();
  void GrantLevel();
  // Also cuts a roll short: it is paid for, so its level is granted.
  void FinishRoll();

  std::vector<engine::Ref<SkillCard>> cards;
  engine::Ref<GenericInfoPopup> popup;
  engine::Ref<engine::Object> button;
  engine::Ref<engine::Text> buttonText;
  engine::Ref<engine::AudioSource> highlightAudio;
  int skillPriceBase = 0;
  int skillPriceIncrement = 0;
  int rollItemsSlow = 8;
  engine::Ref<engine::Template> upgradeFx;
  engine::Ref<engine::RawImage> fxImage;
  engine::Ref<MenuPanel> backPanel;

  int currentPrice = 0;
  engine::Ref<engine::Object> upgradeFxInstance;
  engine::RoutineHandle roll;
  // The card that the running roll stops on, until it has its level.
  engine::Ref<SkillCard> owed;
  bool isRolling = false;
};
