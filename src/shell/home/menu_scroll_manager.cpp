/*
 * Slides the strip of menu pages sideways, by finger or by routine, and keeps tabs and unlocks in
 * step. stripX is the strip's offset in widths, and -PanelX(n) is the offset that shows page n. A
 * drag changes stripX in OnFrame, lifting the finger hands over to ActivatePanel and its MoveTo
 * routine, and OnAfterFrame writes the offset to the layout. activePanelIndex is the page last
 * settled on and targetIndex the one headed for, so they can differ during a move.
 */
#include "shell/home/menu_scroll_manager.h"

#include "economy/wallet/money_handler.h"
#include "economy/xp/xp_level_display.h"
#include "engine/content/schema.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/storage/prefs.h"
#include "engine/ui/scroll_view.h"
#include "race/game_manager.h"
#include "shell/home/home_manager.h"
#include "shell/home/panel_selector_button.h"
#include "shell/home/popup_window.h"

namespace {

using engine::Vec2;

// Ties a page to its preference key and the XP level that opens it. byDefault is the answer while
// the key is not stored.
struct Unlock {
  const char* key;
  int level;
  bool byDefault = false;
};

// By MenuPanelID.
constexpr Unlock kUnlocks[] = {
    {"GMAdventureUnlocked", HomeManager::AdventureUnlockXPLevel},
    {"GMCareerUnlocked", HomeManager::CareerUnlockXPLevel, true},
    {"GMFlagHunterUnlocked", HomeManager::ChallengeUnlockXPLevel},
    {"GMTimeTrialUnlocked", HomeManager::TimeSprintUnlockXPLevel},
    {"GMQuickTourUnlocked", HomeManager::QuickTourUnlockXPLevel},
};

// The enum value is the index, so a new page needs its row at the same place in the table.
const Unlock& UnlockOf(MenuPanelID page) { return engine::At(kUnlocks, static_cast<int>(page)); }

// Screen widths in the finger's last frame.
constexpr float kFlick = 0.002f;

}  // namespace

ENGINE_COMPONENT(MenuScrollManager);
ENGINE_COMPONENT(MenuScrollPanelActivator);
ENGINE_COMPONENT(MenuScrollLock);

void MenuScrollManager::Describe(engine::Schema<MenuScrollManager>& schema) {
  schema.Field("panelLayout", &MenuScrollManager::panelLayout)
      .Field("panels", &MenuScrollManager::panels)
      .Field("buttons", &MenuScrollManager::buttons)
      .Field("adventurePanel", &MenuScrollManager::adventurePanel)
      .Field("careerPanel", &MenuScrollManager::careerPanel)
      .Field("flagHunterPanel", &MenuScrollManager::flagHunterPanel)
      .Field("timeTrialPanel", &MenuScrollManager::timeTrialPanel)
      .Field("quickTourPanel", &MenuScrollManager::quickTourPanel)
      .Optional("animationSpeed", &MenuScrollManager::animationSpeed)
      .Optional("dragThresholdMultiplierH", &MenuScrollManager::dragThresholdMultiplierH)
      .Optional("dragThresholdMultiplierV", &MenuScrollManager::dragThresholdMultiplierV)
      .Action("UpdateGameModes", &MenuScrollManager::UpdateGameModes)
      .Action("ActivatePanel",
              static_cast<void (MenuScrollManager::*)(MenuPanelID)>(&MenuScrollManager::ActivatePanel));
}

float MenuScrollManager::Width() { return engine::Screen::Width(); }

int MenuScrollManager::UnlockLevel(MenuPanelID page) { return UnlockOf(page).level; }

bool MenuScrollManager::IsUnlocked(MenuPanelID page) {
  return engine::Prefs::GetInt(UnlockOf(page).key, UnlockOf(page).byDefault) == 1;
}

void MenuScrollManager::SetUnlocked(MenuPanelID page, bool unlocked) {
  engine::Prefs::SetInt(UnlockOf(page).key, unlocked);
}

void MenuScrollManager::OnCreate() {
  Instance = this;
  // Every race is chosen afresh, unless the player is on the way back to the garage.
  if (GameManager::ActiveOverlay() != GameModeOverlay::TryVehicle && !HomeManager::ShowGarageFirst) {
    GameManager::ChangeRaceMode({}, {}, GameModeOverlay::None);
  }
}

void MenuScrollManager::OnFirstFrame() {
  // Must run before the page is chosen, since it sets the bounds for the clamp at the end: a last
  // page of 4 with pages open up to 2 gives 2. The overlay is tested before the mode, so a career
  // or tour race returns to its own page whatever mode it used.
  UpdateGameModes();
  const GameModeOverlay overlay = GameManager::ActiveOverlay();
  if (overlay == GameModeOverlay::Career) return ActivatePanelImmediate(careerPanel);
  if (overlay == GameModeOverlay::QuickTour) return ActivatePanelImmediate(quickTourPanel);
  const GameMode mode = GameManager::ActiveGameMode();
  if (mode == GameMode::Adventure) return ActivatePanelImmediate(adventurePanel);
  if (mode == GameMode::TimeTrial) return ActivatePanelImmediate(timeTrialPanel);
  if (mode == GameMode::LastManStanding) return ActivatePanelImmediate(flagHunterPanel);
  // After a player reset the last page may be locked again.
  ActivatePanelImmediate(engine::Clamp(LastPanelIndex, minPanelIndex, maxPanelIndex));
}

void MenuScrollManager::UpdateGameModes() {
  // A new level opens its pages only once the XP bar has finished showing it. Unlocks stored
  // earlier count regardless.
  const bool announced = !XPLevelDisplay::IsAnimationPending() && !XPLevelDisplay::isShowingProgress;
  for (int index = 0; index < engine::Count(kUnlocks); ++index) {
    const auto page = static_cast<MenuPanelID>(index);
    if (announced && MoneyHandler::XPLevel() >= UnlockLevel(page)) SetUnlocked(page, true);
    if (IsUnlocked(page)) CheckPanelIndex(index);
    CheckButton(index, IsUnlocked(page));
  }
}

void MenuScrollManager::CheckPanelIndex(int index) {
  // The bounds only widen, and they are not a list of open pages: a locked page between two open
  // ones lies inside them.
  minPanelIndex = std::min(minPanelIndex, index);
  maxPanelIndex = std::max(maxPanelIndex, index);
}

void MenuScrollManager::CheckButton(int index, bool unlocked) {
  PanelSelectorButton& tab = *engine::At(buttons, index);
  if (!unlocked) {
    tab.SetDisabled(UnlockLevel(static_cast<MenuPanelID>(index)));
  } else if (index != activePanelIndex) {
    tab.DeactivateNoEvent();
  }
}

int MenuScrollManager::FindPanelIndex(const Panel& panel) const {
  if (!panel) return -1;
  const auto found =
      std::ranges::find_if(panels, [&](const Panel& page) { return page == panel || page == panel->Parent(); });
  return found == panels.end() ? -1 : static_cast<int>(found - panels.begin());
}

void MenuScrollManager::SetActivePanelIndex(int index) {
  activePanelIndex = index;
  if (index >= 0 && index < engine::Count(panels)) {
    engine::At(buttons, index)->ActivateNoEvent();
    LastPanelIndex = index;
  } else if (const auto tab = PanelSelectorButton::ActiveButton) {
    tab->DeactivateNoEvent();
  }
}

bool MenuScrollManager::PrepareMove(int index) {
  // Stopped even if the index turns out invalid; a routine left running would go on pulling stripX
  // to its old target.
  move.Stop();
  MenuScrollPanelActivator::ShowPanels = true;
  return index >= 0 && index < engine::Count(panels);
}

void MenuScrollManager::ActivatePanel(int index) {
  if (!PrepareMove(index)) return;
  // Index 4 with pages open up to 2 moves to 2.
  targetIndex = engine::Clamp(index, 0, maxPanelIndex);
  move = StartRoutine(MoveTo(targetIndex));
}

void MenuScrollManager::ActivatePanelImmediate(int index) {
  if (!PrepareMove(index)) return;
  targetIndex = index;
  stripX = -PanelX(index);
  SetActivePanelIndex(index);
}

void MenuScrollManager::ActivatePanelImmediate(const Panel& panel) {
  engine::Log::Info("activate panel immediate: {}", panel->Name());
  ActivatePanelImmediate(FindPanelIndex(panel));
}

void MenuScrollManager::DeactivatePanelsImmediate() {
  MenuScrollPanelActivator::ShowPanels = false;
  // Tells OnDisable that there is no page to go back to.
  targetIndex = -1;
  SetActivePanelIndex(-1);
}

engine::Routine MenuScrollManager::MoveTo(int index) {
  const float targetX = -PanelX(index);
  do {
    co_await engine::NextFrame();
    // The speed is in widths per real second: at 4, one width takes a quarter of a second.
    stripX = engine::MoveTowards(stripX, targetX, animationSpeed * engine::Time::RealDelta());
  } while (std::abs(stripX - targetX) * Width() > 1);
  // The loop ends within one pixel of the target, so this closes the remaining gap. The tab
  // changes only now, on arrival.
  stripX = targetX;
  SetActivePanelIndex(index);
}

void MenuScrollManager::ScrollToClosest() {
  const int count = engine::Count(panels);
  int target = engine::RoundToInt(0.5f - stripX) + 1;
  // Panels sit at whole positions, so the bounds are whole too.
  if (stripX >= count / 2) target = 0;             // NOLINT(bugprone-integer-division)
  // With 5 pages count / 2 is 2, so a strip at 2 or more goes to page 0 and one at -2 or less to
  // page 4.
  if (stripX <= -(count / 2)) target = count - 1;  // NOLINT(bugprone-integer-division)
  ActivatePanel(engine::Clamp(target, 0, count - 1));
}

void MenuScrollManager::OnFrame() {
  if (IsAutoScrolling() || PopupWindow::AnyActive() || XPLevelDisplay::isShowingProgress) {
    // Only a strip that was left between two pages still has to hear of the finger.
    if (!IsDraggingHorizontal()) drag = Drag::None;
    return;
  }
  const auto touches = engine::Input::Touches();
  const bool down = !touches.empty() && !touches.front().IsOver();
  // A finger often lifts without moving again, and that frame says nothing of its speed.
  if (down || (!touches.empty() && touches.front().delta != Vec2{})) FollowFinger(touches.front().position / Width());
  // Higher pages have lower offsets, so the highest open page gives the lower bound. The guard
  // avoids clamping to an empty range.
  if (minPanelIndex <= maxPanelIndex) stripX = engine::Clamp(stripX, -PanelX(maxPanelIndex), -PanelX(minPanelIndex));
  if (!down) LiftFinger();
}

void MenuScrollManager::FollowFinger(Vec2 pointerPosition) {
  // On a touch's first frame this spans back to where the previous touch ended. Travel is 0 then,
  // so the drag is still undecided and the jump does not reach stripX.
  pointerDelta = pointerPosition - std::exchange(lastDragPosition, pointerPosition);
  if (drag == Drag::None) {
    drag = Drag::Undecided;
    dragStartPosition = pointerPosition;
  }
  if (drag == Drag::Undecided) {
    const Vec2 travel = pointerPosition - dragStartPosition;
    // Both axes are measured in screen widths. Vertical is tested first, so a diagonal past both
    // thresholds scrolls the page, and the decision holds until the finger lifts.
    if (std::abs(travel.y) > dragThresholdMultiplierV) {
      drag = Drag::Vertical;
    } else if (std::abs(travel.x) > dragThresholdMultiplierH) {
      drag = Drag::Horizontal;
    }
  }
  if (drag == Drag::Horizontal) stripX += pointerDelta.x;
}

void MenuScrollManager::LiftFinger() {
  // Called on each unblocked frame without a finger; the exchange makes it act once per drag.
  if (std::exchange(drag, Drag::None) != Drag::Horizontal) return;
  // A finger moving right pulls in the page before. On a screen 1000 pixels wide a flick needs
  // more than 2 pixels in the last frame; from page 2, a quick move left goes to page 3 if that is
  // within bounds.
  const int neighbour = activePanelIndex + (pointerDelta.x > 0 ? -1 : 1);
  if (std::abs(pointerDelta.x) > kFlick && neighbour >= minPanelIndex && neighbour <= maxPanelIndex) {
    ActivatePanel(neighbour);
  } else {
    ScrollToClosest();
  }
}

void MenuScrollManager::OnAfterFrame() {
  // Multiplying by the parent's width turns widths into layout units, so stripX does not depend on
  // the screen's size.
  panelLayout->SetAnchoredPosition({stripX * panelLayout->Parent()->Size().x, panelLayout->AnchoredPosition().y});
}

// Another panel opened in the middle of a move or drag: the player comes back to a whole page.
void MenuScrollManager::OnDisable() {
  drag = Drag::None;
  if (Owner().IsDoomed() || targetIndex < 0) return;
  stripX = -PanelX(targetIndex);
  // A move cut short has not yet marked its page as active, so that is done here.
  if (activePanelIndex != targetIndex) SetActivePanelIndex(targetIndex);
}

void MenuScrollPanelActivator::OnFrame() {
  // Switches the child and not the owner, which has to stay active for this check to run again.
  Owner().Child(0)->SetActive(!IsRestricted && ShowPanels && MenuScrollManager::Instance->IsInView(&Owner()));
}

void MenuScrollLock::OnFrame() {
  const auto& pager = MenuScrollManager::Instance;
  // Vertical scrolling stops while the strip moves or a drag is undecided, so one gesture does not
  // scroll both ways.
  const bool free = pager && !pager->IsAutoScrolling() && !pager->IsDraggingHorizontal() && !pager->IsEvaluating();
  Get<engine::ScrollView>()->SetVertical(free);
}
