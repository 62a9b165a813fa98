/*
 * Draws a card, lights it up and runs the roll that moves the light from card to card. One static
 * reference, selected, holds the lit card, so selecting a card first puts out the one before it. A
 * roll leaves its target lit; the caller deselects it when it is done. Raising a skill changes the
 * text and the bar at once, while the background follows on Deselect.
 */
#include "vehicle/skills/skill_card.h"

#include "economy/wallet/money_handler.h"
#include "engine/audio/audio_source.h"
#include "engine/content/schema.h"
#include "engine/scene/tween.h"
#include "engine/storage/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "shell/audio/sound_manager.h"
#include "vehicle/skills/skill_card_screen.h"

using Brenwick::Skills::Skill;

ENGINE_COMPONENT(SkillCard);

void SkillCard::Describe(engine::Schema<SkillCard>& schema) {
  schema.Optional("isSkillCard", &SkillCard::isSkillCard)
      .Optional("skill", &SkillCard::skill)
      .Field("iconImage", &SkillCard::iconImage)
      .Field("backgroundImage", &SkillCard::backgroundImage)
      .Field("defaultBackground", &SkillCard::defaultBackground)
      .Field("highlightedBackground", &SkillCard::highlightedBackground)
      .Optional("maxLevelBackground", &SkillCard::maxLevelBackground)
      .Optional("nameText", &SkillCard::nameText)
      .Optional("captionText", &SkillCard::captionText)
      .Optional("levelText", &SkillCard::levelText)
      .Optional("levelBar", &SkillCard::levelBar)
      .Optional("item", &SkillCard::item)
      .Optional("amount", &SkillCard::amount)
      .Action("OnClick", &SkillCard::OnClick)
      .Action("onClickTEST", &SkillCard::onClickTEST);
}

// The coroutine takes the vector by value and so keeps its own copy across its waits. The vector
// must not be empty, because its size is used as a divisor.
engine::Routine SkillCard::Roll(std::vector<engine::Ref<SkillCard>> cards, int target, int slowSteps,
                                engine::Ref<engine::AudioSource> tick) {
  const int count = engine::Count(cards);
  // Finds the card where the slow part begins, counted back from the target. With 6 cards, target
  // 1 and 8 slow steps, -7 % 6 is -1 in C++, and adding 6 makes it 5. The fast part is then 12 + 5
  // = 17 steps, and the last step, 25, lands on 25 % 6 = 1.
  const int slowStart = ((target - slowSteps) % count + count) % count;
  const int fastSteps = 2 * count + slowStart;
  float pause = rollNextTime;
  for (int step = 0; step <= fastSteps + slowSteps; ++step) {
    cards[step % count]->Select();
    SoundManager::play_scale(tick, 1);
    // The step at fastSteps slows down too, so 8 slow steps add 9 increments: the last pause is
    // 0.075 + 9 * 0.025 = 0.3 s.
    if (step >= fastSteps) pause += rollSlowIncrement;
    co_await engine::RealSeconds(pause);
  }
}

void SkillCard::OnCreate() {
  if (!isSkillCard) return;
  nameText->SetText(skill->DisplayName());
  // The name stands in for a missing icon; just one of the two is shown.
  nameText->Owner().SetActive(!skill->Sprite());
  if (captionText) captionText->SetText(engine::ToUpper(skill->DisplayName()));
  iconImage->SetSprite(skill->Sprite());
  iconImage->Owner().SetActive(static_cast<bool>(skill->Sprite()));
  ShowLevel();
  ShowRestingBackground();
}

void SkillCard::Select() {
  if (selected && selected != this) selected->Deselect();
  selected = this;
  backgroundImage->SetSprite(highlightedBackground);
  Animate(1, selectedScale);
}

void SkillCard::Deselect() {
  // A card that is not lit is left alone, so its scale does not jump.
  if (selected != this) return;
  selected = nullptr;
  ShowRestingBackground();
  Animate(selectedScale, 1);
}

void SkillCard::OnClick() {
  if (skill && SkillCardScreen::Instance) SkillCardScreen::Instance->ShowPopup(*skill);
}

void SkillCard::IncreaseSkill() {
  if (IsAtMaxLevel()) return;
  skill->SetLevel(skill->Level() + 1);
  ShowLevel();
  engine::Prefs::Save();
}

void SkillCard::onClickTEST() {
  if (item == InappItem::COIN) MoneyHandler::AddMoney(0, amount, 0);
}

void SkillCard::ShowLevel() {
  // Level 0 reads "1/10" and fills a tenth of the bar; level 9 reads "10/10" and fills it.
  levelText->SetText(engine::Format("{0}/{1}", skill->DisplayedLevel(), Skill::displayedMaxLevel));
  if (levelBar) levelBar->SetFillAmount(static_cast<float>(skill->DisplayedLevel()) / Skill::displayedMaxLevel);
}

void SkillCard::ShowRestingBackground() {
  // A prize card has no skill, so it never counts as being at the top level and gets the default
  // background.
  backgroundImage->SetSprite(IsAtMaxLevel() ? maxLevelBackground : defaultBackground);
}

void SkillCard::Animate(float from, float to) {
  // An inactive card starts no tween, and OnDisable has already put its scale back to 1.
  if (!Owner().IsActiveInTree()) return;
  Owner().SetScale(from);
  engine::Tween::Scale(Owner(), {to, to}, animationTime, engine::Ease::Linear);
}
