#pragma once

#include "engine/scene/component.h"
#include "store/inapp_item.h"
#include "vehicle/skills/skill.h"

namespace engine {
class AudioSource;
class Image;
class Text;
}  // namespace engine

// A card that a roll can light up: a skill with its level or, on the fortune wheel, a prize.
class SkillCard : public engine::Component {
 public:
  static constexpr float animationTime = 0.15f;
  static constexpr float selectedScale = 1.1f;
  // The pause between the fast steps of a roll, and what each slow step adds to it.
  static constexpr float rollNextTime = 0.075f;
  static constexpr float rollSlowIncrement = 0.025f;

  static inline engine::Ref<SkillCard> selected;

  static void Describe(engine::Schema<SkillCard>& schema);
  // Runs the highlight twice round the cards and on to the target, slowing down over the last `slowSteps`.
  static engine::Routine Roll(std::vector<engine::Ref<SkillCard>> cards, int target, int slowSteps,
                              engine::Ref<engine::AudioSource> tick);

  void Select();
  void Deselect();
  void OnClick();
  void IncreaseSkill();
  void onClickTEST();

  bool IsAtMaxLevel() const { return skill && skill->Level() >= Brenwick::Skills::Skill::maxLevel; }

  // Empty on a prize card.
  engine::Ref<Brenwick::Skills::Skill> skill;
  engine::Ref<engine::Image> iconImage;
  InappItem item{};
  int amount = 0;

 private:
  void OnCreate() override;
  void OnDisable() override { Owner().SetScale(1); }

  void ShowLevel();
  void ShowRestingBackground();
  void Animate(float from, float to);

  bool isSkillCard = true;
  engine::Ref<engine::Image> backgroundImage;
  engine::Ref<engine::Sprite> defaultBackground, highlightedBackground, maxLevelBackground;
  engine::Ref<engine::Text> nameText, captionText, levelText;
  engine::Ref<engine::Image> levelBar;
};
