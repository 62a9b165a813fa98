#pragma once

#include "shell/home/menu_panel.h"

// Home's store panel.
class StoreMenu : public MenuPanel {
 public:
  enum class ScrollTarget { SpecialOffers, DailyRewards, GoldShop, CoinShop, CoinExchange, LootboxShop };

  // Empty until the store of this Home scene has been opened.
  static inline engine::Ref<StoreMenu> Instance;
  // For a screen to set before it opens the store: where it scrolls to, and whether it waits a moment first.
  static inline ScrollTarget AutoScrollTarget = ScrollTarget::SpecialOffers;
  static inline bool AutoScrollWait = false;

  engine::Ref<MenuPanel> BackPanel() const override { return backPanel; }
  void Open(const engine::Ref<MenuPanel>& previousPanel) {
    if (previousPanel.OrNull() != this) backPanel = previousPanel;
    Owner().SetActive(true);
  }
  void Close() { Hide(); }

 private:
  engine::Ref<MenuPanel> backPanel;
};
