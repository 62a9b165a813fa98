#pragma once

#include "shell/home/menu_panel.h"
#include "store/purchase_queue.h"

namespace engine {
class Column;
class ScrollView;
}  // namespace engine

class Lootbox;
class LootboxCard;
class LootboxInfoPopup;
class LootboxPurchaseFinishedPanel;
class PurchaseFinishedPanel;
class ShopSideButton;
class StoreOffer;

// Home's store panel: one long page of sections. While it is open it grants the paid products, one at a time.
class StoreMenu : public MenuPanel {
 public:
  enum class ScrollTarget { SpecialOffers, DailyRewards, GoldShop, CoinShop, CoinExchange, LootboxShop };

  // Empty until the store of this Home scene has been opened.
  static inline engine::Ref<StoreMenu> Instance;
  // For a screen to set before it opens the store: where it scrolls to, and whether it waits a moment first.
  static inline ScrollTarget AutoScrollTarget = ScrollTarget::SpecialOffers;
  static inline bool AutoScrollWait = false;
  static inline PurchaseQueue pendingPurchases;

  static void Describe(engine::Schema<StoreMenu>& schema);
  // An exchange has no transaction.
  static void AddPendingPurchase(SKUDescriptor product, std::string transaction = {});
  static void LogAnalytics(const std::string& eventName);

  engine::Ref<MenuPanel> BackPanel() const override { return backPanel; }
  void Open(const engine::Ref<MenuPanel>& previousPanel);
  void Close();
  void Hide() override { Close(); }

  // Rebuilds the cards in the next frame.
  void RefreshBundles() { refresh = true; }
  void UpdateLayout();

  void PurchaseSKU(const std::string& id);
  void OpenLootbox(const std::string& id);
  void ShowLootboxInfo(const std::string& id);
  void WatchVideo();

  void Scroll(ScrollTarget target);
  void Scroll(const engine::Object& section);
  void Scroll(float contentPosition);
  // 1 is the top.
  void ScrollImmediate(float normalizedPosition);

 private:
  using Go = engine::Ref<engine::Object>;

  void OnCreate() override { Instance = this; }
  void OnEnable() override;
  void OnFrame() override;
  void OnDisable() override;

  void ShowSections();
  void RebuildCards();
  void RebuildOffers();
  void GrantOldestPurchase();
  static engine::Ref<Lootbox> FindLootbox(std::string_view id);

  engine::Routine AfterOpening();
  engine::Routine AutoScroll(float contentPosition);
  void HighlightSideButton();

  engine::Ref<engine::Column> layout;
  Go specialOffers, dailyRewards, goldShop, coinExchange, coinShop, lootboxShop;
  Go noInternetMessage, waitMessage, notEnoughGoldGO;
  // In the order of the purchasing manager's boxes.
  std::vector<engine::Ref<LootboxCard>> lootboxCards;
  Go largeOfferGO, mediumOfferGO;
  engine::Ref<StoreOffer> largeOffer, mediumOffer1, mediumOffer2;
  Go scrollFieldGO;
  engine::Ref<engine::ScrollView> scrollField;
  // Content heights a second.
  float scrollSpeed = 2;
  // sideButtons[i] leads to the section panels[i].
  std::vector<engine::Ref<ShopSideButton>> sideButtons;
  std::vector<Go> panels;
  engine::Ref<PurchaseFinishedPanel> finishPanel;
  engine::Ref<LootboxPurchaseFinishedPanel> lootboxFinishPanel;
  engine::Ref<LootboxInfoPopup> lootboxInfoPopup;

  bool isAutoScrolling = false;
  bool refresh = false;
  // Since opening, the cards have not had the store's prices.
  bool awaitsBilling = false;
  engine::Ref<MenuPanel> backPanel;
};
