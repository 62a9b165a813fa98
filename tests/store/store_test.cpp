/*
 * Runs purchases, exchanges, queued grants, lootboxes and saved offers through the real Home and
 * store scenes. Most checks take a snapshot of the player's holdings, apply the expected change to
 * it and compare it with a fresh snapshot, so an unexpected extra grant fails as well as a missing
 * one. Products queued before the store opens are granted once it does. Tests about saved state
 * write the offer file, ledger or preferences before Launch, because these are read back as the
 * game starts.
 */
#include "economy/items/tradeable_object.h"
#include "economy/skins/customization.h"
#include "economy/wallet/money_handler.h"
#include "engine/core/paths.h"
#include "engine/storage/json.h"
#include "engine/storage/prefs.h"
#include "shell/home/home_manager.h"
#include "shell/persistence/binary_serializer.h"
#include "store/iap_logger.h"
#include "store/iap_manager.h"
#include "store/lootbox.h"
#include "store/offers/special_offer_descriptor.h"
#include "store/store_cards.h"
#include "store/store_menu.h"
#include "support/test_game.h"

namespace {

using engine::Format;
using engine::Prefs;
using enum InappItem;
using Items = std::vector<ItemAmount>;

// Relies on consecutive enumerators: Nth(GEM0, 3) is the gem of the fourth car.
InappItem Nth(InappItem first, int n) { return static_cast<InappItem>(static_cast<int>(first) + n); }

// How many the player has of everything that can be counted.
std::map<InappItem, int> Holdings() {
  std::vector<InappItem> items = {GOLD, COIN, HELMET};
  for (const auto& [first, count] :
       {std::pair{ENGINEBOOSTER, 7}, {BRONZELOOTBOX, 3}, {GEM0, wire::kCarCount}, {CAR0, wire::kCarCount}}) {
    for (int n = 0; n < count; ++n) items.push_back(Nth(first, n));
  }
  std::map<InappItem, int> held;
  // Paint and wheel unlocks are not in the list, so tests that grant them check Customization
  // instead.
  for (const InappItem item : items) held[item] = TradeableObject::GetTradeableObject(item)->Amount();
  return held;
}

// Wraps bare items in a descriptor for tests that queue a product without buying it.
SKUDescriptor Product(const Items& items) { return {"test", false, true, "", items}; }

SKUDescriptor Offer(const std::string& name) {
  return engine::Assets::Load<SpecialOfferDescriptor>("SpecialOffers/" + name)->ToSKUDescriptor();
}

class Store : public AtHome {
 protected:
  void Open() {
    HomeManager::Instance->OpenStore();
    game.Wait(0.3);
  }
  // Buy starts the payment and the command confirms it in the sandbox dialog. Exchanges of gold
  // for coins skip this step and call Buy alone.
  void Pay(const std::string& id) {
    IAPManager::Instance->Buy(id);
    game.Do("purchase buy");
  }
  void Collect() { game.Do("tap PurchaseFinished/Collect"); }
  static std::filesystem::path OfferFile() { return engine::Paths::Data() / "BundleData.dat"; }
};

TEST_F(Store, EveryProductGrantsWhatItSaysAndNothingElse) {
  // Order matters here. The gold packs come first and bring 3270 gold, which covers the 30 + 75 +
  // 210 = 315 that the three exchanges take.
  std::vector<std::pair<std::string, Items>> products = {
      {"goldpack_0", {{GOLD, 50}}},
      {"goldpack_1", {{GOLD, 120}}},
      {"goldpack_2", {{GOLD, 300}}},
      {"goldpack_31", {{GOLD, 800}}},
      {"goldpack_41", {{GOLD, 2000}}},
      {"coinpack_0", {{COIN, 100000}}},
      {"coinpack_1", {{COIN, 220000}}},
      {"coinpack_2", {{COIN, 600000}}},
      {"coinpack_3", {{COIN, 1200000}}},
      {"coinpack_4", {{COIN, 3000000}}},
      {"Coin_0", {{GOLD, -30}, {COIN, 15000}}},
      {"Coin_1", {{GOLD, -75}, {COIN, 45000}}},
      {"Coin_2", {{GOLD, -210}, {COIN, 130000}}},
      {"grv_lootbox_bronze", {{BRONZELOOTBOX, 3}}},
      {"grv_lootbox_silver", {{SILVERLOOTBOX, 3}}},
      {"grv_lootbox_gold", {{GOLDLOOTBOX, 3}}},
      {"grv_boosters_control", {{CONTROLBOOSTER, 10}}},
      {"grv_boosters_engine", {{ENGINEBOOSTER, 10}}},
      {"grv_boosters_fuel", {{FUELREFILLBOOSTER, 10}}},
      {"grv_boosters_nitro", {{NITROBOOSTER, 10}}},
      {"grv_boosters_life", {{REVIVEBOOSTER, 10}}},
      {"grv_boosters_shield", {{SHIELDBOOSTER, 10}}},
      {"grv_boosters_suspension", {{SUSPENSIONBOOSTER, 10}}},
  };
  for (int gem = 0; gem < wire::kCarCount; ++gem)
    products.push_back({Format("grv_gempack_{:02}", gem + 1), {{kGemItems[gem], 10}}});
  Launch();
  Open();
  for (const auto& asset : engine::Assets::LoadAll<SpecialOfferDescriptor>("SpecialOffers")) {
    // Each offer is made the daily deal before its items are read, and it stays in the list under
    // its own product id.
    IAPManager::SetDailyDeal(asset->ToSKUDescriptor());
    Items shown = IAPManager::DailyDeal()->GetItems();
    // Holdings has no entry for these unlocks, so expected.at would throw on them.
    std::erase_if(shown, [](ItemAmount pair) { return pair.item == PAINTUNLOCK || pair.item == WHEELUNLOCK; });
    products.emplace_back(asset->SkuName(), shown);
  }
  // The three Coin_ exchanges are paid in gold and are not products of the platform store, hence
  // the 3 less here and in the purchase count.
  EXPECT_EQ(IAPManager::Instance->GetStoreItemIDs().size(), products.size() - 3);

  for (const auto& [id, gains] : products) {
    auto expected = Holdings();
    for (const auto [item, amount] : gains) expected.at(item) += amount;
    id.starts_with("Coin_") ? IAPManager::Instance->Buy(id) : Pay(id);
    // Bought lootboxes skip the Collect tap; the other products, exchanges included, are closed
    // with it.
    if (!id.starts_with("grv_lootbox")) Collect();
    EXPECT_EQ(Holdings(), expected) << id;
    EXPECT_FALSE(IAPManager::IsPendingPurchase) << id;
  }
  EXPECT_EQ(IAPManager::PurchaseCount(), engine::Count(products) - 3);
  // Purchases are numbered from 1: goldpack_31 is the fourth one bought.
  EXPECT_EQ(IAPManager::Purchase(4), "goldpack_31");
}

TEST_F(Store, QueuedProductsAreGrantedOnePerClosedPanel) {
  Launch();
  // For CAR, PAINTUNLOCK and WHEELUNLOCK the number is an index, not a quantity: this grants one
  // car 3 and puts paint 2 and wheel 6 on it.
  StoreMenu::AddPendingPurchase(Product({{CAR, 3}, {CARUNLOCK, 1}, {PAINTUNLOCK, 2}, {WHEELUNLOCK, 6}}));
  // The unhandled item stands first to show that an error there does not stop the rest: the gems
  // are still added and the price is still taken.
  StoreMenu::AddPendingPurchase(Product({{Nth(GOLD, 45), 1}, {PAINTUNLOCK, 4}, {OWNEDCARGEM, 7}, {COINPRICE, 5}}));
  MoneyHandler::SetCoins(5);
  auto expected = Holdings();
  game.Wait(0.5);
  // With the store closed, the queue has to wait, however long the game runs at Home.
  EXPECT_EQ(Holdings(), expected);

  Open();
  expected[CAR3] = 1;
  EXPECT_EQ(Holdings(), expected);
  EXPECT_THAT(Customization::GetUnlockedPaints(3), testing::Contains(2));
  EXPECT_EQ(Customization::GetInt("car3", "Paint"), 2);
  EXPECT_EQ(Customization::GetInt("car3", "Wheel"), 6);

  // Closing the first panel lets the second product through, which takes the price of 5 from the 5
  // coins and leaves 0.
  Collect();
  game.RunFrames(2);
  expected[GEM0] += 7;
  expected[COIN] = 0;
  EXPECT_EQ(Holdings(), expected);
  EXPECT_TRUE(game.ExpectError("InappItem: 45 is not handled!"));
}

TEST_F(Store, QueuedExchangesCannotOverdrawAndAreNotSaved) {
  Launch();
  // One exchange costs 30, so 59 covers the first but not the 60 for both. What the queue already
  // owes has to be counted, because no gold has been taken yet.
  MoneyHandler::SetGolds(59);
  IAPManager::Instance->Buy("Coin_0");
  IAPManager::Instance->Buy("Coin_0");
  EXPECT_EQ(StoreMenu::pendingPurchases.Owed(GOLDPRICE), 30);
  IAPManager::Instance->Buy("goldpack_0");
  EXPECT_TRUE(game.ExpectError("A purchase is already pending."));

  // Restoring replaces the queue with what was saved. It comes back empty, since an exchange is
  // not written out.
  StoreMenu::pendingPurchases.Restore();
  EXPECT_TRUE(StoreMenu::pendingPurchases.IsEmpty());
}

TEST_F(Store, APaidOfferThatIsNoLongerUpIsGrantedButAnUnknownProductStaysUnconfirmed) {
  const auto ledger = engine::Paths::Data() / "SandboxStore.json";
  // The ledger stands for payments made before this launch. The known product must be granted and
  // removed from it, while the unknown one stays for a later attempt.
  engine::WriteFile(ledger, R"([{"transaction":"1","product":"mystery"},
                                {"transaction":"2","product":"grv_deal_treasure"}])");
  Launch();
  Open();
  EXPECT_EQ(Holdings()[SILVERLOOTBOX], 3);
  EXPECT_TRUE(game.ExpectError("product mystery is not found"));
  EXPECT_EQ(engine::ReadFile(ledger), R"([{"transaction":"1","product":"mystery"}])");
}

TEST_F(Store, ALootboxGrantsOneCandidateOfEachGroup) {
  Launch();
  Open();
  const auto& box = IAPManager::Instance->Lootboxes()[2];
  // Two boxes, so that the second opening below is turned down by the cooldown and not for want of
  // a box.
  box->SetAmount(2);
  const SKUDescriptor rolled = IAPManager::GetSKUDescriptor(box->ID());
  const auto total = [] {
    int sum = 0;
    for (const auto& [item, amount] : Holdings()) sum += amount;
    return sum;
  };
  // Opening uses up one box, hence the 1 less; each prize then adds its amount.
  int expected = total() - 1;
  // The descriptor is read before the box is opened, and the prizes come in the order of the loot
  // groups, one from each.
  for (int group = 0; const ItemAmount prize : rolled.GetItems()) {
    EXPECT_THAT(box->Loot()[group++].candidates, testing::Contains(prize));
    expected += prize.amount;
  }

  StoreMenu::Instance->OpenLootbox(box->ID());
  EXPECT_EQ(total(), expected);
  EXPECT_EQ(box->CooldownLeft(), box->Cooldown());
  StoreMenu::Instance->OpenLootbox(box->ID());
  EXPECT_EQ(total(), expected);
}

TEST_F(Store, EachSideButtonIsHighlightedOnceItHasScrolled) {
  Launch();
  Open();
  // The second round sets both offers, so the buttons have to find their sections in a changed
  // layout too.
  for (const bool twoRows : {false, true}) {
    if (twoRows) {
      IAPManager::SetDailyDeal(Offer("Starter Deal"));
      IAPManager::SetSpecialOffer(Offer("Hot Rod Bundle"));
    }
    for (const std::string name :
         {"LootboxShop", "CoinShop", "DailyRewards", "CoinExchange", "GoldShop", "SpecialOffers"}) {
      game.Do("tap " + name + "Button");
      game.Wait(1);
      EXPECT_EQ(ShopSideButton::selected->Owner().Name(), name + "Button");
    }
  }

  game.Do("tap Back");
  // The target is set while the store is closed, and opening it must scroll there without a tap.
  StoreMenu::AutoScrollTarget = StoreMenu::ScrollTarget::CoinShop;
  Open();
  game.Wait(1);
  EXPECT_EQ(ShopSideButton::selected->Owner().Name(), "CoinShopButton");
}

TEST_F(Store, TheOfferFileKeepsItsForm) {
  const auto sample = engine::Paths::Content() / "../tests/fixtures/saves/BundleData.dat";
  // Reading the sample and writing it again must give the same bytes, so a change to the format or
  // to the order of fields fails here.
  BinarySerializer::Serialize(BinarySerializer::Deserialize<IAPManager::BundleData>(sample).value(), OfferFile());
  EXPECT_EQ(engine::ReadFile(OfferFile()), engine::ReadFile(sample));
  Launch();
  EXPECT_FALSE(IAPManager::DailyDeal()) << "no asset has its id";
}

TEST_F(Store, SavedOffersWithOddDatesExpireOrLast) {
  IAPManager::BundleData data{Offer("Starter Deal"), Offer("Hot Rod Bundle")};
  // An expiration in the past removes the deal during launch, while kNever must survive as a value
  // and not be taken for a date.
  data.dailyDeal->expiration = -1;
  data.specialOffer->expiration = SKUDescriptor::kNever;
  BinarySerializer::Serialize(data, OfferFile());
  Launch();
  EXPECT_TRUE(game.HasLogged("OnOfferRemoved(grv_deal_starter)"));
  EXPECT_EQ(IAPManager::SpecialOffer(), data.specialOffer);
}

TEST_F(Store, DamagedOffersAndQueuesAreSetAside) {
  SKUDescriptor damaged = Offer("Starter Deal");
  // One value fewer is enough to make the descriptor count as damaged.
  damaged.values.pop_back();
  BinarySerializer::Serialize(IAPManager::BundleData{damaged, {}}, OfferFile());
  Prefs::SetString("PendingPurchases", "{\"products\":[" + engine::ToJson(damaged) + "]}");
  Launch();
  EXPECT_TRUE(game.ExpectError("the items of grv_deal_starter are damaged"));
  // The bad deal leaves the live file, but a copy of the file is kept beside it. The queue in the
  // preferences is treated the same way.
  EXPECT_FALSE(BinarySerializer::Deserialize<IAPManager::BundleData>(OfferFile())->dailyDeal);
  EXPECT_TRUE(engine::FileExists(OfferFile().string() + ".damaged"));
  EXPECT_TRUE(StoreMenu::pendingPurchases.IsEmpty());
  EXPECT_TRUE(Prefs::Has("PendingPurchases.damaged"));
}

TEST(PurchaseLog, KeepsItsLastThousandLinesOnlyWhenEnabled) {
  EmptyGame game;
  IAPLogger::Log("unseen");
  IAPLogger::Save();
  EXPECT_FALSE(IAPLogger::FileExists());

  IAPLogger::Enabled = true;
  for (int line = 0; line <= IAPLogger::maxLines; ++line) IAPLogger::Log(std::to_string(line));
  IAPLogger::Save();
  EXPECT_THAT(engine::ReadFile(IAPLogger::FilePath()), testing::StartsWith("[2026:3:4-10:0:0] 1\n"));
}

}  // namespace
