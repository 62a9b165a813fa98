/*
 * Moves a gem counter towards what was last asked for. Show and Hide only set targetGem; OnFrame
 * compares it with currentGem, the gem on display, and starts one slide at a time. Swapping one
 * gem for another therefore takes two slides: SlideOut empties currentGem, and a later frame
 * starts SlideIn.
 */
#include "economy/upgrades/upgrade_gem_animator.h"

#include "economy/items/gem.h"
#include "economy/upgrades/upgrade_car.h"
#include "engine/content/schema.h"
#include "engine/scene/tween.h"
#include "engine/storage/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

ENGINE_COMPONENT(UpgradeGemAnimator);

void UpgradeGemAnimator::Describe(engine::Schema<UpgradeGemAnimator>& schema) {
  schema.Field("panel", &UpgradeGemAnimator::panel)
      .Field("icon", &UpgradeGemAnimator::icon)
      .Optional("description", &UpgradeGemAnimator::description)
      .Field("amount", &UpgradeGemAnimator::amount)
      .Optional("animationTime", &UpgradeGemAnimator::animationTime)
      .Field("inPosition", &UpgradeGemAnimator::inPosition)
      .Field("outPosition", &UpgradeGemAnimator::outPosition)
      .Action("Cheat", &UpgradeGemAnimator::Cheat);
}

void UpgradeGemAnimator::Show(engine::Ref<Gem> gem) { targetGem = std::move(gem); }
void UpgradeGemAnimator::Hide() { targetGem = nullptr; }

void UpgradeGemAnimator::Cheat() {
  UpgradeCar::SelectedCarGem()->AddAmount(10);
  engine::Prefs::Save();
}

void UpgradeGemAnimator::OnFrame() {
  if (currentGem != targetGem && !slide) slide = StartRoutine(currentGem ? SlideOut() : SlideIn());
  // Rewritten each frame, so a purchase shows at once.
  if (currentGem) amount->SetText(std::to_string(currentGem->Amount()));
}

engine::Routine UpgradeGemAnimator::SlideIn() {
  currentGem = targetGem;
  icon->SetSprite(currentGem->Sprite());
  if (description) description->SetText(std::to_string(currentGem->GemID()));
  co_await Slide(outPosition, inPosition);
  co_await engine::NextFrame();
}

engine::Routine UpgradeGemAnimator::SlideOut() {
  co_await Slide(inPosition, outPosition);
  icon->SetSprite(nullptr);
  if (description) description->SetText("");
  co_await engine::NextFrame();
  // Cleared last, since OnFrame keeps updating the amount of the leaving gem and needs currentGem
  // to tell which slide comes next.
  currentGem = nullptr;
}

// t runs from 0 to 1 over animationTime; at 0.5 the panel is halfway between the two positions.
engine::Routine UpgradeGemAnimator::Slide(engine::Vec2 from, engine::Vec2 to) {
  return engine::Tween::Run(animationTime, engine::Ease::Linear,
                            [this, from, to](float t) { panel->SetAnchoredPosition(engine::Lerp(from, to, t)); });
}
