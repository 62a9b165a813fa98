/*
 * Animates the XP bar from the state last shown to the wallet's present state. Refresh runs on the
 * first frame and on each XP event; it either draws the wallet directly or starts ShowProgress.
 * The last shown values are static, so they outlive the component and carry the starting point
 * from one menu visit to the next. When the fill has crossed a level, the routine ends by opening
 * the level-up popup.
 */
#include "economy/xp/xp_level_display.h"

#include "economy/wallet/money_handler.h"
#include "economy/xp/level_up_panel.h"
#include "engine/content/schema.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

ENGINE_COMPONENT(XPLevelDisplay);

void XPLevelDisplay::Describe(engine::Schema<XPLevelDisplay>& schema) {
  schema.Field("progressImage", &XPLevelDisplay::progressImage)
      .Field("xpLevelText", &XPLevelDisplay::xpLevelText)
      .Field("amountText", &XPLevelDisplay::amountText)
      .Field("sparksTransform", &XPLevelDisplay::sparksTransform)
      .Field("sparksCamera", &XPLevelDisplay::sparksCamera)
      .Field("sparksParticles", &XPLevelDisplay::sparksParticles)
      .Field("levelUpPanel", &XPLevelDisplay::levelUpPanel);
}

bool XPLevelDisplay::IsAnimationPending() {
  // XP alone isn't enough: 50 XP at level 1 plus 200 earned gives 50 XP again, at level 2.
  return MoneyHandler::Experience() != lastShownXP || MoneyHandler::XPLevel() != lastShownLevel;
}

void XPLevelDisplay::ForceReset() {
  // -1 stands for "nothing shown yet"; the next OnCreate replaces it with the wallet's values, so
  // the bar starts there without an animation.
  lastShownXP = lastShownLevel = -1;
  lastShownProgress = -1;
  isShowingProgress = false;
}

void XPLevelDisplay::OnCreate() {
  Instance = this;
  ShowSpark(false);
  MoneyHandler::OnXPChanged.Add(this, &XPLevelDisplay::OnXPChanged);
  if (lastShownXP < 0) lastShownXP = MoneyHandler::Experience();
  if (lastShownLevel < 0) lastShownLevel = MoneyHandler::XPLevel();
  if (lastShownProgress < 0) lastShownProgress = MoneyHandler::NextLevelProgress();
}

void XPLevelDisplay::OnDisable() {
  StopAllRoutines();
  // A stopped routine never reaches its own reset of this flag, and IsAnimating would stay true.
  isShowingProgress = false;
}

void XPLevelDisplay::Refresh() {
  const float progress = MoneyHandler::NextLevelProgress();
  if (IsAnimationPending()) {
    // Holds the old state on screen through the delay before the bar starts to move.
    Draw(lastShownProgress, lastShownLevel);
    StartRoutine(ShowProgress(lastShownProgress, progress, lastShownLevel, MoneyHandler::XPLevel()));
  } else {
    DrawWallet();
  }
  // The routine has its own copies of the starting values, so they can be overwritten while it is
  // still waiting.
  lastShownXP = MoneyHandler::Experience();
  lastShownLevel = MoneyHandler::XPLevel();
  lastShownProgress = progress;
}

engine::Routine XPLevelDisplay::ShowProgress(float startProgress, float targetProgress, int startLevel,
                                             int targetLevel) {
  co_await engine::NextFrame();
  isShowingProgress = true;
  co_await engine::RealSeconds(animationDelay);
  ShowSpark(true);
  sparksParticles->Play();

  // The whole distance, counted in bars, is divided by a number of seconds, so a long fill takes
  // about as long as a short one. From half of level 3 to 0.2 of level 4 is 0.7 bars, or about
  // 0.23 per second for 3 seconds.
  const float speed = (targetProgress - startProgress + std::max(0, targetLevel - startLevel)) / progressBarFillSpeed;
  float progress = startProgress;
  int level = startLevel;
  for (float elapsed = 0; (level < targetLevel || progress < targetProgress) && elapsed <= maxAnimationTime;
       elapsed += engine::Time::RealDelta()) {
    progress += engine::Time::RealDelta() * speed;
    if (level >= targetLevel) {
      // On the final level the bar stops at its target; on earlier ones a full bar starts again
      // from zero.
      progress = std::min(progress, targetProgress);
    } else if (progress >= 1) {
      progress = 0;
      ++level;
    }
    Draw(progress, level);
    co_await engine::NextFrame();
  }
  // Sets the exact final state, also when the time limit ended the loop early.
  DrawWallet();
  // Cleared before the sparks have died down, so the menu doesn't stay locked for them.
  isShowingProgress = false;

  sparksParticles->Stop();
  while (sparksParticles->IsAlive()) co_await engine::NextFrame();
  ShowSpark(false);
  // Several levels crossed at once give a single popup, for the highest.
  if (startLevel < targetLevel) levelUpPanel->Show(targetLevel);
}

void XPLevelDisplay::ShowSpark(bool shown) {
  sparksCamera->SetActive(shown);
  sparksTransform->SetActive(shown);
}

void XPLevelDisplay::SetSparkPosition(float progress) {
  sparksTransform->SetLocalPosition(
      {progressImage->Owner().Size().x * (progress - 0.5f), sparksTransform->LocalPosition().y});
}

void XPLevelDisplay::Draw(float progress, int level) {
  progressImage->SetFillAmount(progress);
  SetSparkPosition(progress);
  xpLevelText->SetText(engine::Format("XP\nLEVEL {}", level));
  const int cost = MoneyHandler::GetNextLevelExperience(engine::SaturatingAdd(level, 1));
  // The amount is derived from the drawn progress so that it counts along with the bar: 0.25 of
  // 200 shows "50/200".
  amountText->SetText(MoneyHandler::FormatMoney(engine::RoundToInt(progress * cost)) + "/" +
                      MoneyHandler::FormatMoney(cost));
}

void XPLevelDisplay::DrawWallet() { Draw(MoneyHandler::NextLevelProgress(), MoneyHandler::XPLevel()); }
