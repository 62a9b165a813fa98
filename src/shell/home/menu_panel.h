#pragma once

#include "engine/scene/component.h"

// The pager's pages, in order.
enum class MenuPanelID { Adventure, Career, Challenge, TimeSprint, QuickTour };

enum class RankingType { Challenge, Adventure, Career };

// One of Home's screens. Exactly one is current, and it says which buttons the top bar shows.
class MenuPanel : public engine::Component {
 public:
  static void Describe(engine::Schema<MenuPanel>& schema);

  // Where Back leads; none means the level selector.
  virtual engine::Ref<MenuPanel> BackPanel() const = 0;
  // Called, shown or not, whenever another panel opens. A panel with a Close of its own calls that instead.
  virtual void Hide() { Owner().SetActive(false); }

  bool ShowBackButton() const { return showBackButton; }
  void SetShowBackButton(bool show) { showBackButton = show; }
  bool ShowStoreButton() const { return showStoreButton; }
  void SetShowStoreButton(bool show) { showStoreButton = show; }
  bool ShowGarageButton() const { return showGarageButton; }
  void SetShowGarageButton(bool show) { showGarageButton = show; }
  bool ShowSettingsButton() const { return showSettingsButton; }
  void SetShowSettingsButton(bool show) { showSettingsButton = show; }

 private:
  bool showBackButton = false;
  bool showStoreButton = false;
  bool showGarageButton = false;
  bool showSettingsButton = true;
};
