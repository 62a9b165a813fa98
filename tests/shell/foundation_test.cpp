/*
 * Checks the shell's shared helpers: timers, text and random helpers, the popup loader, the
 * earnings that travel to the counters, the reel and the effects that remove themselves. Popup
 * tests use a small canvas with coin and gold counters; the others that need a game run in an
 * empty one. Most results show after frames have run, so tests wait in game time before they look.
 */
#include "economy/counters/effect_earning.h"
#include "economy/counters/shop_gui.h"
#include "engine/ui/image.h"
#include "shell/effects/effect_fade_v1.h"
#include "shell/effects/transform_effects.h"
#include "shell/foundation/helper.h"
#include "shell/foundation/resources_controller_v1.h"
#include "shell/foundation/timer.h"
#include "shell/foundation/utilities.h"
#include "shell/popups/ask_popup.h"
#include "shell/popups/loading_screen.h"
#include "shell/popups/receive_popup.h"
#include "shell/popups/share_gui.h"
#include "support/test_game.h"

namespace {

using engine::Object;
using engine::Ref;
using engine::Time;
using enum effect_earning::TYPE;

// The least that a scene needs to open popups.
class PopupScene : public testing::Test {
 protected:
  PopupScene() {
    Spawn("{use: app/sound}");
    Spawn("{use: app/overlay}");
    Spawn(R"(
name: Canvas
use: ui/canvas
resources_controller_v1: {}
shop_GUI: {icon_coin: Coins/Icon, coin_txt: Coins/Value, icon_gold: Gold/Icon, icon_exp: Gold/Icon}
children:
  - {name: Coins, use: ui/counter, anchor: top-left}
  - {name: Gold, use: ui/counter, anchor: top-right}
)");
    game.RunFrames();
  }

  EmptyGame game;
};

TEST(Timer, GameTimeWaitsStandStillInAPauseAndEndWithTheirCaller) {
  EmptyGame game;
  std::string heard;
  const Ref<engine::Component> caller = Object::Create("Caller")->Add<engine::Component>();
  // Fires 0.5 s after the pause and then every 2 s, so at 0.5, 2.5 and 4.5 within the 4.6 s. R
  // ignores the pause and comes first; c is lost with its destroyed caller.
  Timer::InvokeRepeating([&] { heard += 'r'; }, 0.5f, 2);
  Timer::Invoke([&] { heard += 'R'; }, 1, true);
  Timer::Invoke(*caller, [&] { heard += 'c'; }, 1);
  Timer::Invoke({}, 1);
  Time::SetScale(0);
  game.Wait(2);
  Time::SetScale(1);
  caller->Owner().Destroy();
  game.Wait(4.6);
  EXPECT_EQ(heard, "Rrrr");
}

TEST(Helpers, DrawsAndTexts) {
  std::map<int, int> counts;
  // The lowest value is expected in two fifths of the draws and the highest in one fifth. The
  // tolerance of 120 is about 3.5 standard deviations for the first.
  for (int i = 0; i < 5000; ++i) ++counts[helper::random(5, 8)];
  EXPECT_NEAR(counts[5], 2000, 120);
  EXPECT_NEAR(counts[8], 1000, 120);
  EXPECT_EQ(counts.size(), 4u);
  // With two values and no repeats the draws must alternate, beginning with 1.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(helper::random_not_duplicate(0, 1), 1 - i % 2);

  EXPECT_EQ(helper::format_thousand_space(-1234567), "-1 234 567");
  EXPECT_EQ(helper::Capitalize("élan of the DNF"), "Élan Of The DNF");
  // Five days and 3 hours are 123 hours, shown as 99; minutes and seconds stay.
  EXPECT_EQ(Utilities::FormatTime(*engine::Duration::Parse("5d3h5m9s")), "99:05:09");
  EXPECT_THROW(Utilities::StringToDateTime("soon"), engine::Error);
}

TEST_F(PopupScene, TheLoaderReusesAPopupAndReplacesADestroyedOne) {
  const auto load = [] { return resources_controller_v1::load_prefab_CLONE("popup/ask_popup", share_GUI::Root(), false); };
  const Ref<Object> first = load();
  EXPECT_EQ(load(), first);
  // The number in the name counts the loads of this object, and starts again at 1 for a new one.
  EXPECT_EQ(first->Name(), "[2]ask_popup");
  first->Destroy();

  int accepted = 0;
  const Ref<ask_popup_v0_1> fresh = load()->Get<ask_popup_v0_1>();
  EXPECT_EQ(fresh->Owner().Name(), "[1]ask_popup");
  fresh->show_message("Sure?", 5, [&] { accepted += 100; });
  // The later message replaces the earlier callback: 101 would mean that both ran.
  fresh->show_message("Really?", 250, [&] { ++accepted; });
  game.Do("tap \"250\"");
  EXPECT_EQ(accepted, 1);
  EXPECT_FALSE(fresh->Owner().IsActive());
}

TEST_F(PopupScene, EveryEarnedCoinReachesTheCounter) {
  int closed = 0;
  ReceivePopup::Load(3, 1005, 50, std::nullopt, [&] { ++closed; });
  game.Do("tap \"OK\"");
  game.Wait(3);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(ReceivePopup::IsActive());
  EXPECT_EQ(shop_GUI::Instance->guiBars, 3);
  EXPECT_EQ(shop_GUI::Instance->guiExp, 50);
  game.Do("expect \"1.005\"");

  EXPECT_FLOAT_EQ(effect_earning::spawn_GUI(COIN, shop_GUI::Instance->icon_coin, 1000), 0.2f);
  shop_GUI::Instance->icon_coin->Destroy();
  // 1005 + 1000 - 5 is 2000. The coins already on their way have to count although their target
  // icon is gone.
  shop_GUI::Instance->set_money_text(0, -5, 0);
  game.Wait(1);
  game.Do("expect \"2.000\"");
}

TEST_F(PopupScene, TheReelRestsOnItsTargetAndNeverStrandsThePlayer) {
  LoadingScreen::LoadQuickTour(3);
  bool stopped = false;
  LoadingScreen::Instance->OnStopped.Add([&] { stopped = true; });
  LoadingScreen::Instance->Stop();
  game.WaitUntil([&] { return stopped; }, "the reel", 10);
  const auto cards = Object::Find("Reel")->Children();
  const auto grown = std::ranges::max(cards, {}, [](const Ref<Object>& card) { return card->Scale().x; });
  EXPECT_NEAR(grown->LocalPosition().y, 0, 55);
  EXPECT_EQ(cards.size(), 9u);

  stopped = false;
  // No frame runs between Stop and the check, so for 77 the event has to come inside the call.
  LoadingScreen::LoadQuickTour(77);
  LoadingScreen::Instance->Stop();
  EXPECT_TRUE(stopped);
}

TEST(Effects, FadesFreezeInAPauseAndPassOverLateChildren) {
  EmptyGame game;
  const Ref<Object> label = Spawn("{Image: {}, children: [{Image: {color: white/0.5}}]}");
  const Ref<effect_fade_v1> fade = effect_fade_v1::init(label);
  Object::Create("Late", label);
  fade->hide_fade_out();
  game.RunFrames(10);
  Time::SetScale(0);
  game.Wait(1);
  // Ten frames take the child from 0.5 to 0.3, which is 4% of its start per frame. At that rate 25
  // frames end the fade, and 10 + 16 pass that.
  EXPECT_NEAR(label->Child(0)->Get<engine::Image>()->GetColor().a, 0.3f, 1e-4);
  Time::SetScale(1);
  game.RunFrames(16);
  EXPECT_FALSE(label->IsActive());

  fade->show_fade_in();
  game.Wait(1);
  EXPECT_EQ(label->Get<engine::Image>()->GetColor().a, 1);
}

TEST(Effects, TurnsAndPulsesRemoveThemselves) {
  EmptyGame game;
  const Ref<Object> turned = Spawn("effect_rotate: {angle_begin: 360, angle_end: 335, is_reverse: true}");
  const Ref<Object> pulsed = Spawn("{effect_zoom_v1: {}, effect_shake: {time_duration: 1}}");
  game.Wait(2);
  // The range lets the turn end up to one degree past 335.
  EXPECT_NEAR(turned->Rotation(), 334.5f, 0.51f);
  EXPECT_EQ(pulsed->Scale().x, 1);
  EXPECT_EQ(pulsed->Rotation(), 0);
  EXPECT_TRUE(turned->AllComponents().empty() && pulsed->AllComponents().empty());
}

}  // namespace
