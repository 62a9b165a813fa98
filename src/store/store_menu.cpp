/*
 * Runs the store page: which sections show, what the cards say, where the page scrolls and when
 * paid products are granted. Purchases arrive in a static queue, and OnFrame takes them out one by
 * one while the menu is active. Changes to prices, offers or stock set a flag through
 * RefreshBundles, and the next pass of OnFrame rebuilds the cards. Opening starts a routine that
 * waits for the page to appear and then scrolls to the target another screen may have chosen.
 */
#include "store/store_menu.h"

#include "ads/ad_manager.h"
#include "ads/admob_banner.h"
#include "economy/wallet/money_handler.h"
#include "engine/content/schema.h"
#include "engine/input/input.h"
#include "engine/net/http.h"
#include "engine/storage/prefs.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "server/analytics.h"
#include "shell/game_controller.h"
#include "shell/popups/receive_popup.h"
#include "store/iap_manager.h"
#include "store/lootbox.h"
#include "store/lootboxes/lootbox_info_popup.h"
#include "store/lootboxes/lootbox_purchase_finished_panel.h"
#include "store/offers/offer_views.h"
#include "store/purchase_finished_panel.h"
#include "store/store_cards.h"

using engine::Count;
using engine::Ref;

ENGINE_COMPONENT(StoreMenu);

namespace {

constexpr float kOneOfferRowHeight = 510;
constexpr float kTwoOfferRowsHeight = 980;

bool HasTouchBegun() {
  return std::ranges::count(engine::Input::Touches(), engine::Touch::Phase::Began, &engine::Touch::phase) > 0;
}

}  // namespace

void StoreMenu::Describe(engine::Schema<StoreMenu>& schema) {
  schema.Inherit<MenuPanel>()
      .Field("layout", &StoreMenu::layout)
      .Field("specialOffers", &StoreMenu::specialOffers)
      .Field("dailyRewards", &StoreMenu::dailyRewards)
      .Field("goldShop", &StoreMenu::goldShop)
      .Field("coinExchange", &StoreMenu::coinExchange)
      .Field("coinShop", &StoreMenu::coinShop)
      .Field("lootboxShop", &StoreMenu::lootboxShop)
      .Field("noInternetMessage", &StoreMenu::noInternetMessage)
      .Field("waitMessage", &StoreMenu::waitMessage)
      .Field("notEnoughGoldGO", &StoreMenu::notEnoughGoldGO)
      .Field("lootboxCards", &StoreMenu::lootboxCards)
      .Field("largeOfferGO", &StoreMenu::largeOfferGO)
      .Field("largeOffer", &StoreMenu::largeOffer)
      .Field("mediumOfferGO", &StoreMenu::mediumOfferGO)
      .Field("mediumOffer1", &StoreMenu::mediumOffer1)
      .Field("mediumOffer2", &StoreMenu::mediumOffer2)
      .Field("scrollFieldGO", &StoreMenu::scrollFieldGO)
      .Field("scrollField", &StoreMenu::scrollField)
      .Optional("scrollSpeed", &StoreMenu::scrollSpeed)
      .Field("sideButtons", &StoreMenu::sideButtons)
      .Field("panels", &StoreMenu::panels)
      .Field("finishPanel", &StoreMenu::finishPanel)
      .Field("lootboxFinishPanel", &StoreMenu::lootboxFinishPanel)
      .Field("lootboxInfoPopup", &StoreMenu::lootboxInfoPopup)
      .Action("PurchaseSKU", &StoreMenu::PurchaseSKU)
      .Action("OpenLootbox", &StoreMenu::OpenLootbox)
      .Action("ShowLootboxInfo", &StoreMenu::ShowLootboxInfo)
      .Action("WatchVideo", &StoreMenu::WatchVideo)
      .Action("Scroll", static_cast<void (StoreMenu::*)(ScrollTarget)>(&StoreMenu::Scroll))
      .Action("LogAnalytics", &StoreMenu::LogAnalytics);
}

// The queue is static, so a product can be added before a store menu exists; it waits there until
// an open menu reaches it in OnFrame.
void StoreMenu::AddPendingPurchase(SKUDescriptor product, std::string transaction) {
  pendingPurchases.Add(std::move(product), std::move(transaction));
}

void StoreMenu::LogAnalytics(const std::string& eventName) { Analytics::Log(eventName); }

void StoreMenu::Open(const Ref<MenuPanel>& previousPanel) {
  // When the store is opened from itself it keeps its earlier back panel; otherwise going back
  // would lead to the store again.
  if (previousPanel.OrNull() != this) backPanel = previousPanel;
  Owner().SetActive(true);
}

void StoreMenu::Close() {
  if (finishPanel->Owner().IsActive()) finishPanel->Close();
  if (lootboxFinishPanel->Owner().IsActive()) lootboxFinishPanel->Close();
  lootboxInfoPopup->Owner().SetActive(false);
  // Hide also ends up here, so the menu may already be inactive; the page is moved to the top only
  // while it is still active.
  if (Owner().IsActive()) ScrollImmediate(1);
  Owner().SetActive(false);
}

void StoreMenu::OnEnable() {
  AdmobBanner::SetBannersEnabled(false);
  notEnoughGoldGO->SetActive(false);
  awaitsBilling = true;
  StartRoutine(AfterOpening());
  LogAnalytics("specialoffer_show");
}

void StoreMenu::OnDisable() {
  // Both settings are static and outlive this opening. Without the reset, the next one would
  // scroll to a target that was meant for this one.
  AutoScrollTarget = ScrollTarget::SpecialOffers;
  AutoScrollWait = false;
  AdmobBanner::SetBannersEnabled(true);
}

void StoreMenu::OnFrame() {
  ShowSections();
  const auto& boxes = IAPManager::Instance->Lootboxes();
  // Runs every frame because the cards show a running countdown. Each card needs a box at its own
  // index.
  for (int i = 0; i < Count(lootboxCards); ++i) lootboxCards[i]->Show(*engine::At(boxes, i));
  // Prices depend on billing, which may become ready after the menu has opened. The flag makes
  // this rebuild happen once per opening.
  if (awaitsBilling && IAPManager::BillingEnabled() && !IAPManager::IsPendingPurchase) {
    awaitsBilling = false;
    RefreshBundles();
  }
  // The flag is cleared before the rebuild, so several requests cost one rebuild. A request made
  // just above is served in this same frame.
  if (std::exchange(refresh, false)) RebuildCards();
  // An active finish panel holds back the next product, so the player sees one purchase at a time.
  if (!pendingPurchases.IsEmpty() && !finishPanel->Owner().IsActive()) GrantOldestPurchase();
  if (isAutoScrolling && HasTouchBegun()) StopAllRoutines();
  HighlightSideButton();
}

void StoreMenu::ShowSections() {
  const bool online = engine::Http::IsReachable();
  // Being offline does not count as waiting: the page stays visible beside the message, and the
  // sections that depend on the shop are hidden below.
  const bool waiting = online && (IAPManager::IsPendingPurchase || !game_controller::TimeInitialized);
  const bool shop = online && IAPManager::BillingEnabled();
  waitMessage->SetActive(waiting);
  scrollFieldGO->SetActive(!waiting);
  noInternetMessage->SetActive(!online);
  specialOffers->SetActive(shop && game_controller::TimeInitialized && IAPManager::HasPendingOffer());
  for (const Go& section : {goldShop, coinShop, lootboxShop}) section->SetActive(shop);
  // Comes after the sections are switched, so that a side button appears or disappears in the same
  // frame as its panel.
  for (int i = 0; i < Count(panels); ++i) engine::At(sideButtons, i)->Owner().SetActive(panels[i]->IsActive());
}

void StoreMenu::RebuildCards() {
  for (const auto& card : Owner().GetAllInTree<ProductCard>(engine::Include::Inactive)) card->Refresh();
  RebuildOffers();
  UpdateLayout();
}

void StoreMenu::RebuildOffers() {
  // The order decides the places: with an odd number of offers the first one present takes the
  // large card. One offer fills the large card, two fill the medium pair, and three fill the large
  // card with the first and the pair with the other two.
  std::vector offers = {IAPManager::ExtraOffer(), IAPManager::DailyDeal(), IAPManager::SpecialOffer()};
  std::erase(offers, std::nullopt);
  const bool large = offers.size() % 2 == 1, medium = offers.size() >= 2;
  largeOfferGO->SetActive(large);
  mediumOfferGO->SetActive(medium);
  // Nothing to set up; the section keeps its last height, and its visibility is decided in
  // ShowSections.
  if (offers.empty()) return;
  if (large) largeOffer->SetupOffer(offers.front());
  if (medium) {
    mediumOffer1->SetupOffer(offers[large ? 1 : 0]);
    mediumOffer2->SetupOffer(offers.back());
  }
  // The taller size is needed only when both rows show, which takes three offers.
  specialOffers->SetSize({specialOffers->Size().x, large && medium ? kTwoOfferRowsHeight : kOneOfferRowHeight});
}

void StoreMenu::UpdateLayout() { layout->Rebuild(); }

// The product leaves the queue in the same commit that grants it.
void StoreMenu::GrantOldestPurchase() {
  const SKUDescriptor product = pendingPurchases.TakeOldest();
  AutoScrollWait = false;
  const Ref<Lootbox> box = FindLootbox(product.identifier);
  // A product that is not a lootbox goes to the finish panel, and nothing is committed here on
  // that path.
  if (!box) return finishPanel->Open(product);
  box->AddAmount(box->PurchaseAmount());
  // The commit comes before the transaction is finished. If the game stops between the two, the
  // store can offer the transaction again; in the other order a paid box could be lost.
  engine::Prefs::Save();
  IAPManager::FinishTransaction();
  RefreshBundles();
}

// Gives an empty reference for an id that is not a lootbox, which is how GrantOldestPurchase tells
// boxes from other products.
Ref<Lootbox> StoreMenu::FindLootbox(std::string_view id) {
  const auto& boxes = IAPManager::Instance->Lootboxes();
  const auto found = std::ranges::find(boxes, id, &Lootbox::ID);
  return found == boxes.end() ? nullptr : *found;
}

void StoreMenu::PurchaseSKU(const std::string& id) {
  // The message stays up until the menu is enabled again, and the purchase is not started.
  if (!IAPManager::CanAfford(IAPManager::GetSKUDescriptor(id))) return notEnoughGoldGO->SetActive(true);
  IAPManager::Instance->Buy(id);
}

// Stock and cooldown change first, so that the panel's commit of the contents holds them too.
void StoreMenu::OpenLootbox(const std::string& id) {
  const Ref<Lootbox> box = FindLootbox(id);
  // Read before OnLootboxOpened, because that call may change the answer.
  const bool opens = box->CanOpen();
  box->OnLootboxOpened();
  if (opens) {
    box->AddAmount(-1);
    lootboxFinishPanel->Open(IAPManager::GetSKUDescriptor(id), box);
  }
  IAPManager::Instance->SetupLootboxes();
  RefreshBundles();
  engine::Prefs::Save();
}

void StoreMenu::ShowLootboxInfo(const std::string& id) { lootboxInfoPopup->Open(*FindLootbox(id)); }

void StoreMenu::WatchVideo() {
  if (!AdManager::AdsEnabled() || !AdManager::VideoReady()) return;
  AdManager::Instance->ShowRewarded(this, [](int coins) {
    MoneyHandler::AddMoney(MoneyHandler::MoneyType::Coins, coins);
    ReceivePopup::Load(0, coins, 0, "COINS RECEIVED!");
  });
}

engine::Routine StoreMenu::AfterOpening() {
  co_await engine::Frames(3);
  // ShowSections hides the page while a purchase is pending or the server's time is unknown.
  // Scrolling before it returns would have no visible section to go to.
  co_await engine::Until([this] { return scrollFieldGO->IsActive(); });
  UpdateLayout();
  // Must stay last: Scroll stops the menu's routines, and this is one of them.
  Scroll(AutoScrollTarget);
}

void StoreMenu::Scroll(ScrollTarget target) {
  // Must follow the order of ScrollTarget, whose value is the index: CoinShop is 3 and
  // CoinExchange 4, unlike the order of the members.
  const Go sections[] = {specialOffers, dailyRewards, goldShop, coinShop, coinExchange, lootboxShop};
  const int index = static_cast<int>(target);
  // A hidden section has no place on the page.
  if (engine::HasIndex(sections, index) && sections[index]->IsActive()) Scroll(*sections[index]);
}

void StoreMenu::Scroll(const engine::Object& section) {
  constexpr float kGap = 5;
  // The position is the section's centre, so half the height leads to its top edge. At y -1200
  // with height 400 the edge is at -1000, and the content moves to 995, leaving a gap of 5 above
  // it.
  Scroll(-(section.LocalPosition().y + section.Size().y / 2 + kGap));
}

void StoreMenu::Scroll(float contentPosition) {
  // An earlier scroll has to end first, or two routines would pull the page towards different
  // places.
  StopAllRoutines();
  StartRoutine(AutoScroll(contentPosition));
}

void StoreMenu::ScrollImmediate(float normalizedPosition) { scrollField->SetVerticalPosition(normalizedPosition); }

engine::Routine StoreMenu::AutoScroll(float contentPosition) {
  constexpr float kWaitSeconds = 0.2f, kCloseEnough = 10, kEndZone = 0.005f;
  co_await engine::NextFrame();
  isAutoScrolling = true;
  if (AutoScrollWait) co_await engine::Seconds(kWaitSeconds);

  engine::Object& content = scrollField->Content();
  while (std::abs(content.LocalPosition().y - contentPosition) > kCloseEnough) {
    const engine::Vec2 from = content.LocalPosition();
    // The speed grows with the length of the page: 0.02 seconds at speed 2 on a content height of
    // 3000 gives a step of 120.
    const float step = engine::Time::RealDelta() * scrollSpeed * content.Size().y;
    content.SetLocalPosition({from.x, engine::MoveTowards(from.y, contentPosition, step)});
    co_await engine::NextFrame();
    const float position = scrollField->VerticalPosition();
    // A section near an end may have a target the page cannot reach, and the loop would then not
    // finish. Close to an end the position snaps to it, for example 0.997 to 1, and the scroll is
    // over.
    if (position > 1 - kEndZone || position < kEndZone) {
      ScrollImmediate(engine::Round(position));
      break;
    }
  }
  scrollField->Stop();
  co_await engine::NextFrame();
  isAutoScrolling = false;
  AutoScrollWait = false;
}

void StoreMenu::HighlightSideButton() {
  constexpr float kTopZone = 0.9f, kBottomZone = 0.1f;
  std::vector<int> shown;
  for (int i = 0; i < Count(panels); ++i) {
    if (panels[i]->IsActive()) shown.push_back(i);
  }
  // Both front and the search for the minimum need at least one element.
  if (shown.empty()) return;

  const float position = scrollField->VerticalPosition();
  // The point of the content in the middle of the viewport, in the panels' coordinates: content at
  // y 1000 and a viewport 800 high give -1400.
  const float middle = -scrollField->Content().LocalPosition().y - scrollField->Viewport().Size().y / 2;
  const auto offMiddle = [&](int i) { return std::abs(panels[i]->LocalPosition().y - middle); };
  // Near the ends the first or last shown panel wins outright, since it may never reach the
  // middle. This relies on panels being listed from top to bottom.
  const int inView = position >= kTopZone      ? shown.front()
                     : position <= kBottomZone ? shown.back()
                                               : std::ranges::min(shown, {}, offMiddle);
  sideButtons[inView]->Select();
}
