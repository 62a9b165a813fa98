#pragma once

#include <limits>

#include "shell/home/menu_panel.h"

class PanelSelectorButton;

// The pager: a strip of pages, one for each way to play, that is swiped or moved by its tabs.
// Distances are in screen widths, so that a resized window changes nothing.
class MenuScrollManager : public engine::Component {
 public:
  using Panel = engine::Ref<engine::Object>;

  static inline engine::Ref<MenuScrollManager> Instance;
  static inline int LastPanelIndex = 1;

  static void Describe(engine::Schema<MenuScrollManager>& schema);
  // In pixels.
  static float Width();
  // The XP level that opens a page.
  static int UnlockLevel(MenuPanelID page);
  static bool IsUnlocked(MenuPanelID page);
  static void SetUnlocked(MenuPanelID page, bool unlocked);
  static bool AdventureUnlocked() { return IsUnlocked(MenuPanelID::Adventure); }
  static bool CareerUnlocked() { return IsUnlocked(MenuPanelID::Career); }
  static bool ChallengeUnlocked() { return IsUnlocked(MenuPanelID::Challenge); }
  static bool TimeSprintUnlocked() { return IsUnlocked(MenuPanelID::TimeSprint); }
  static bool QuickTourUnlocked() { return IsUnlocked(MenuPanelID::QuickTour); }

  // Opens the pages that the XP level has earned, unless the XP bar has yet to announce them.
  void UpdateGameModes();

  // An object names the page that it is, or is a child of. Anything that names no page is ignored.
  void ActivatePanel(int index);
  void ActivatePanel(MenuPanelID page) { ActivatePanel(static_cast<int>(page)); }
  void ActivatePanel(const Panel& panel) { ActivatePanel(FindPanelIndex(panel)); }
  void ActivatePanelImmediate(int index);
  void ActivatePanelImmediate(MenuPanelID page) { ActivatePanelImmediate(static_cast<int>(page)); }
  void ActivatePanelImmediate(const Panel& panel);
  void DeactivatePanelsImmediate();

  // -1 for none. It changes when a move has ended.
  int ActivePanelIndex() const { return activePanelIndex; }
  MenuPanelID ActivePanelID() const { return static_cast<MenuPanelID>(activePanelIndex); }
  bool ActivePanelNeedsInternet() const { return activePanelIndex > 0; }
  // Some of it is on the screen.
  bool IsInView(const Panel& panel) const { return std::abs(stripX + PanelX(FindPanelIndex(panel))) < 1; }

  bool IsAutoScrolling() const { return static_cast<bool>(move); }
  bool IsDraggingHorizontal() const { return drag == Drag::Horizontal; }
  bool IsDraggingVertical() const { return drag == Drag::Vertical; }
  // A finger is down, and has not yet shown its direction.
  bool IsEvaluating() const { return drag == Drag::Undecided; }
  bool IsBusy() const { return IsAutoScrolling() || IsDraggingHorizontal() || IsDraggingVertical(); }

 private:
  enum class Drag { None, Undecided, Horizontal, Vertical };

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnAfterFrame() override;
  void OnDisable() override;

  int FindPanelIndex(const Panel& panel) const;
  float PanelX(int index) const { return 0.5f + index - engine::Count(panels) / 2.0f; }
  void CheckPanelIndex(int index);
  void CheckButton(int index, bool unlocked);
  void SetActivePanelIndex(int index);
  // Stops a running move. False for an index outside the pages.
  bool PrepareMove(int index);
  engine::Routine MoveTo(int index);
  void ScrollToClosest();
  void FollowFinger(engine::Vec2 pointerPosition);
  void LiftFinger();

  Panel panelLayout;
  std::vector<Panel> panels;
  std::vector<engine::Ref<PanelSelectorButton>> buttons;
  Panel adventurePanel, careerPanel, flagHunterPanel, timeTrialPanel, quickTourPanel;
  // Screen widths a second.
  float animationSpeed = 2;
  float dragThresholdMultiplierH = 0.03f;
  float dragThresholdMultiplierV = 0.02f;

  int activePanelIndex = -1;
  int minPanelIndex = std::numeric_limits<int>::max();
  int maxPanelIndex = std::numeric_limits<int>::min();
  float stripX = 0;
  engine::RoutineHandle move;
  // Where the last move or jump was headed.
  int targetIndex = -1;
  Drag drag = Drag::None;
  engine::Vec2 dragStartPosition, lastDragPosition, pointerDelta;
};

// On each page: its first child is active only while the page can be seen and used.
class MenuScrollPanelActivator : public engine::Component {
 public:
  static inline bool ShowPanels = true;

  bool IsRestricted = false;

 private:
  void OnFrame() override;
};

// On a page's vertical scroll view: holds it still while the pager moves or may be about to.
class MenuScrollLock : public engine::Component {
  void OnFrame() override;
};
