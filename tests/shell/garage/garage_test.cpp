/*
 * Drives the garage and the screens around it through a full game: choosing a car, upgrades,
 * paints, skill cards, boosters, reward videos and prices. Tests that need saved values write them
 * before Open, which waits for the Home scene and opens the garage, so that old or damaged saves
 * go through normal loading. They then act through the screens' own objects or by tapping labels,
 * and check saved values and balances as well as what is selected or shown.
 */
#include "ads/ad_manager.h"
#include "economy/popups/double_coin_popup.h"
#include "economy/popups/generic_reward_popup.h"
#include "economy/skins/customization.h"
#include "economy/upgrades/upgrade_car.h"
#include "economy/wallet/money_handler.h"
#include "engine/content/template.h"
#include "engine/input/input.h"
#include "engine/scene/scenes.h"
#include "engine/storage/prefs.h"
#include "engine/ui/scroll_view.h"
#include "race/game_manager.h"
#include "shell/garage/garage_selector_gui.h"
#include "shell/garage/vehicle_selector.h"
#include "shell/home/home_manager.h"
#include "shell/paint_shop/customization_manager.h"
#include "store/posters/special_offer_poster.h"
#include "store/store_menu.h"
#include "support/test_game.h"
#include "vehicle/boosters/booster_selector_panel.h"
#include "vehicle/car_controller.h"
#include "vehicle/skills/skill_card.h"
#include "vehicle/skills/skill_card_screen.h"

namespace {

using engine::Object;
using engine::Prefs;
using enum UpgradeIdentifier;

template <class T>
engine::Ref<T> Find() {
  return Object::FindComponent<T>(engine::Include::Inactive);
}

class Garage : public testing::Test {
 protected:
  Garage() {
    for (const char* key : {"PolicyAccepted", "tutorial show", "is_first_bonus aa", "UpgradeTutorialPanelShown"}) {
      Prefs::SetInt(key, 1);
    }
    Prefs::SetString("UserName", "Ana");
  }

  void Open() {
    game.WaitForScene("Home");
    game.Wait(1);
    HomeManager::Instance->OpenGarage(true);
    game.RunFrames(2);
  }
  static engine::ScrollView& Carousel() { return *Object::Find("Carousel")->Get<engine::ScrollView>(); }

  TestGame game;
};

TEST_F(Garage, TheCarouselGlidesOnToTheNextCar) {
  struct Case {
    float x, speed;
    int car;
  };
  // Cars lie 700 apart, and car n rests at x = -700n. At -1050, halfway, a carousel at rest goes
  // back to car 1, while a drift of -20 carries it on to 2. At rest, car 1 is chosen at 686 of its
  // 700 but not at 685. A fling of -3000 from car 1 still moves just one car, and the ends hold at
  // 0 and 15.
  const Case cases[] = {{-1050, 0, 1},   {-1050, -20, 2},    {-685, 0, 0},        {-686, 0, 1},    {400, 0, 0},
                        {-100, 9000, 0}, {-10900, -500, 15}, {-10400, -9000, 15}, {-700, -3000, 2}};
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::Format("from {} at {}", c.x, c.speed));
    Carousel().Content().SetLocalPosition({c.x, 0});
    Carousel().SetVelocity({c.speed, 0});
    game.Wait(2);
    EXPECT_FALSE(VehicleSelector::Instance->IsScrolling());
    EXPECT_EQ(Carousel().Content().LocalPosition().x, -700.0f * c.car);
    EXPECT_EQ(VehicleSelector::SelectedCarGarage, c.car);
  }

  // A slow frame carries it well past the car.
  Carousel().Content().SetLocalPosition({-2050, 0});
  Carousel().SetVelocity({-1200, 0});
  game.RunFrames();
  // Car 3 rests at -2100, so this is 70 beyond it. Choosing afresh from here, still moving left,
  // would give car 4; the target chosen earlier has to hold.
  Carousel().Content().SetLocalPosition({-2170, 0});
  game.Wait(2);
  EXPECT_EQ(VehicleSelector::SelectedCarGarage, 3);
}

TEST_F(Garage, ANotchOfTheWheelMovesOneCar) {
  Open();
  engine::Input::FeedTouchMove(engine::Input::kMouse, {640, 300});
  for (const auto& [notch, car] : {std::pair{1, 0}, {-1, 1}, {-1, 2}, {-1, 3}, {1, 2}}) {
    engine::Input::FeedWheel({0, static_cast<float>(notch)});
    game.Wait(0.6);
    EXPECT_EQ(VehicleSelector::SelectedCarGarage, car);
  }
}

TEST_F(Garage, DamagedChoicesFallBackToWhatExists) {
  Prefs::SetInt("last_show_index_vehicle", 99);
  Open();
  EXPECT_EQ(VehicleSelector::SelectedCarGarage, 15);
  // 15 is the last car. A stored 99 is brought down to it, while asking for 16 logs an error and
  // changes nothing.
  VehicleSelector::Instance->SelectCarGarage(16);
  EXPECT_TRUE(game.ExpectError("Garage index is out of range: 16"));
  EXPECT_EQ(VehicleSelector::LastSelectedCarIndex(), 15);

  Customization::SetInt("car15", "Paint", 77);
  HomeManager::Instance->OpenCustomization();
  game.Do("tap \"DONE\"");
  EXPECT_EQ(Customization::GetInt("car15", "Paint"), 0);
}

TEST_F(Garage, WheelLevelsMoveToTheSuspensionOnce) {
  for (const char* key : {"Wheel3", "Wheel4"}) Prefs::SetInt(key, 5);
  Prefs::SetInt("Suspension3", 2);
  Open();
  // The wheel's level replaces the lower 2 and is not added to it. Car 4 had no suspension entry
  // and gets none, and the later 9 is ignored because the move is done once.
  EXPECT_EQ(Prefs::GetInt("Suspension3"), 5);
  EXPECT_FALSE(Prefs::Has("Suspension4"));
  Prefs::SetInt("Wheel3", 9);
  UpgradeCar::Instance()->Initialize();
  EXPECT_EQ(Prefs::GetInt("Suspension3"), 5);
}

TEST_F(Garage, APlayerWhoIsShortIsSentToTheStoreAndKeepsEverything) {
  Prefs::SetInt("Engine0", 17);
  Prefs::SetInt("Turbo0", 14);
  Prefs::SetInt("Control0", 25);
  MoneyHandler::SetCoins(50000);
  MoneyHandler::SetHelmets(1);
  Open();
  const auto upgrades = UpgradeCar::Instance();
  upgrades->UpgradeForCoins(Control);
  // The saved 25 lies above the top level of 19, so there is nothing left to buy and no trip to
  // the store. This is checked before the next call, which does lead there.
  EXPECT_FALSE(StoreMenu::AutoScrollWait);
  upgrades->UpgradeForCoins(Engine);
  EXPECT_EQ(StoreMenu::AutoScrollTarget, StoreMenu::ScrollTarget::CoinShop);
  upgrades->UpgradeForHelmets(Turbo);
  EXPECT_EQ(StoreMenu::AutoScrollTarget, StoreMenu::ScrollTarget::LootboxShop);

  EXPECT_EQ(MoneyHandler::Coins(), 50000);
  EXPECT_EQ(MoneyHandler::Helmets(), 1);
  EXPECT_EQ(UpgradeCar::GetEngineLevel(0), 17);
  EXPECT_EQ(UpgradeCar::GetTurboLevel(0), 14);
  EXPECT_EQ(Prefs::GetInt("Control0"), 19);
}

TEST_F(Garage, AnotherScreensVideoPaysNoneThatWasSkippedHere) {
  Open();
  UpgradeCar::Instance()->UpgradeForVideo(Engine);
  game.Do("video skip");
  HomeManager::Instance->OpenLevelSelector();
  // Raised by hand, as another screen's video would raise it. A listener left over from the
  // skipped video would grant the engine level here.
  AdManager::Instance->OnRewardEarnedEvent.Raise(1);
  EXPECT_EQ(UpgradeCar::GetEngineLevel(0), 0);

  HomeManager::Instance->OpenGarage(true);
  game.WaitUntil(AdManager::VideoReady, "a video");
  VehicleSelector::Instance->TryVehicle();
  game.Do("video skip");
  HomeManager::Instance->OpenLevelSelector();
  AdManager::Instance->OnRewardEarnedEvent.Raise(1);
  EXPECT_FALSE(game.HasLogged("TryVehicle earned"));
}

TEST_F(Garage, AnOwnedPaintBesideABoughtWheelIsStoredAndRaced) {
  // Exactly the price of the wheel: a balance of 0 at the end shows that the paint, marked as
  // owned after it was chosen, cost nothing.
  MoneyHandler::SetCoins(Customization::Wheels()[2].coinPrice);
  Open();
  HomeManager::Instance->OpenCustomization();
  const auto shop = CustomizationManager::Instance;
  shop->ChangePreviewPaint(3);
  shop->ChangePreviewWheels(2);
  Customization::SetInt("car0", "Paint|3", 1);
  HomeManager::Instance->OpenCustomization();
  shop->Buy();

  EXPECT_EQ(MoneyHandler::Coins(), 0);
  // Loading again makes the checks below depend on what was stored. A wheel bought for car 0 gives
  // car 1 nothing.
  Customization::Load(Customization::Cars());
  EXPECT_EQ(Customization::GetInt("car0", "Paint"), 3);
  EXPECT_THAT(Customization::GetUnlockedWheels(0), testing::ElementsAre(0, 2));
  EXPECT_THAT(Customization::GetUnlockedWheels(1), testing::Not(testing::Contains(2)));
  UpgradeCar::Instance()->StartGame();
  EXPECT_EQ(Customization::SelectedPaint, 3);
  EXPECT_EQ(Customization::SelectedWheel, 2);
}

TEST_F(Garage, ASkillRollPaysExactlyOnceWheneverItIsLeft) {
  MoneyHandler::SetCoins(1000000);
  Open();
  const auto screen = Find<SkillCardScreen>();
  const auto cards = screen->Owner().GetAllInTree<SkillCard>(engine::Include::Inactive);
  // With the others at 9, the roll has to land on the fourth card. Its level goes from 4 to 8 in
  // the loop and to 9 with the last roll, after which no roll is offered.
  for (const auto& card : cards) card->skill->SetLevel(9);
  const auto last = cards[3]->skill;
  last->SetLevel(4);

  // 31 fast steps and 9 slow ones land on the fourth card after some 4.4 s, and it shines for one more.
  for (const double seconds : {0.0, 2.0, 4.9, 7.0}) {
    const int before = last->Level();
    HomeManager::Instance->OpenSkillCards();
    screen->BuySkill();
    game.Wait(seconds);
    EXPECT_EQ(last->Level(), before + (seconds > 4));
    EXPECT_EQ(SkillCard::selected == cards[3], seconds == 4.9);
    HomeManager::Instance->OpenLevelSelector();
    EXPECT_EQ(last->Level(), before + 1);
    EXPECT_TRUE(screen->ShowBackButton());
    EXPECT_FALSE(SkillCard::selected);
  }
  HomeManager::Instance->OpenSkillCards();
  game.Do("tap Roll");
  game.Wait(7);
  game.Do("expect no \"ROLL\"");
}

TEST_F(Garage, StartingAgainTakesNoMoreBoosters) {
  Prefs::SetInt("NitroBoosterAmount", 3);
  Open();
  game.Do("tap \"START\"");
  game.Do("tap \"NITRO\"");
  for (int press = 0; press < 2; ++press) BoosterSelectorPanel::Instance->StartGame();
  EXPECT_EQ(Prefs::GetInt("NitroBoosterAmount"), 2);
  EXPECT_EQ(CarController::Boosters.size(), 1);
}

TEST_F(Garage, CoinsDoubleOnlyForAWholeVideo) {
  Open();
  const auto offer = Find<DoubleCoinPopup>();
  // The skipped video comes first, since the watched one leaves Home for Level0.
  for (const bool watched : {false, true}) {
    EXPECT_EQ(engine::Scenes::CurrentName(), "Home");
    game.WaitUntil(AdManager::VideoReady, "a video");
    offer->Owner().SetActive(true);
    offer->PlayVideo();
    game.Do(watched ? "video watch" : "video skip");
    game.Wait(1);
    EXPECT_EQ(GameManager::WatchedDoubleCoinVideo, watched);
  }
  game.WaitForScene("Level0");
}

TEST_F(Garage, PricesFitTheCareer) {
  Open();
  const auto& cars = garage_selector_GUI::Instance()->item;
  // Adds the car's price and levels 1 to top of all upgrade lines, and checks on the way that no
  // row asks for helmets or gems. GetUpgrade's result is dereferenced, so the lines must have that
  // many rows.
  const auto coinsToReach = [](const garage_selector_GUI::Item& car, int top) {
    int coins = car.coinPrice;
    for (const UpgradeIdentifier line : kUpgradeLines) {
      for (int level = 1; level <= top; ++level) {
        const auto& row = *car.Upgrades(line)->GetUpgrade(level);
        EXPECT_NE(row.priceType, UpgradeData::UpgradePriceType::Helmet);
        EXPECT_EQ(row.gems, 0);
        coins += row.price;
      }
    }
    return coins;
  };
  const auto firstOf = [&](CarTier tier) {
    return *std::ranges::find(cars, tier,
                              [](const auto& car) { return Customization::Cars()[car.IngameIndex()].tier; });
  };

  constexpr int kLostRace = 300, kMiddlingRace = 650, kHalfTheCareer = 140;
  for (const auto line : kUpgradeLines) EXPECT_LE(cars[0].Upgrades(line)->GetUpgrade(1)->price, kLostRace);
  EXPECT_LE(cars[1].coinPrice, 10 * kMiddlingRace);
  const auto top = firstOf(CarTier::God);
  int income = kHalfTheCareer * 1000;
  // 140 times 1000 makes 140,000, and the coin rewards from level 2 up to the one that the first
  // God car requires come on top.
  for (int level = 2; level <= top.levelRequired; ++level) income += MoneyHandler::GetLevelCoinReward(level);
  EXPECT_LE(coinsToReach(cars[0], 8) + coinsToReach(firstOf(CarTier::Mid), 10) + coinsToReach(top, 14), income);
}

TEST(RewardPopup, ShowsOnlyTheLatestRewardAndTellsOnce) {
  EmptyGame game;
  const auto popup = engine::Instantiate("rewards/reward_popup", Spawn("use: ui/canvas"))->Get<GenericRewardPopup>();
  int closes = 0;
  popup->Open({{InappItem::GOLD, 7}}, "FIRST");
  popup->Open({{InappItem::COIN, 5000}, {InappItem::CAR3, 1}}, "SECOND", [&] { ++closes; });
  game.Wait(0.5);
  game.Do("expect \"5.000\"");
  // The coins use this poster type and the car its own; a count of 2 would mean that the gold of
  // the first call is still there.
  EXPECT_EQ(popup->Owner().GetAllInTree<SpecialOfferPoster>().size(), 1);

  const auto carPoster = popup->Owner().GetInTree<SpecialOfferCarPoster>();
  carPoster->Initialize(5);
  EXPECT_EQ(carPoster->Owner().FindChild("Car")->ChildCount(), 1);

  game.Do("tap \"COLLECT\"");
  // The tap has closed the popup already, so this second Close may not run the callback again.
  popup->Close();
  EXPECT_EQ(closes, 1);
}

}  // namespace
