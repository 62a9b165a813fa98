#include "engine/render/graphics.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/storage/prefs.h"
#include "engine/ui/ui.h"
#include "support/test_game.h"

namespace {

using namespace engine;

// A new player past the policy and the name: the first visit to Home leads on to the controls tutorial. Every frame
// is drawn, and each one notes what of the level selector it holds, covered or not.
TEST(HomeStart, TheFirstLaunchDrawsNoFrameOfTheLevelSelector) {
  TestGame game;
  Prefs::SetInt("PolicyAccepted", 1);
  Prefs::SetString("UserName", "Ana");
  Graphics::SetMode(Graphics::Mode::Dry);
  const std::set<std::string> selector = {"ADVENTURE",   "CAREER",     "CHALLENGE",
                                          "TIME SPRINT", "QUICK TOUR", "CONNECTING..."};
  int homeFrames = 0;
  std::vector<std::string> seen;
  Graphics::SetOverlay([&](Painter& painter) {
    Widget::SettleAll();
    Ui::Paint(painter);
    if (Scenes::CurrentName() == "Home") ++homeFrames;
    for (const Ui::ShownText& shown : Ui::VisibleTexts()) {
      if (selector.contains(shown.text)) seen.push_back(shown.text);
    }
    const bool hand = !Object::Root().Walk(Include::Active, [](Object& object) { return object.Name() != "Hand"; });
    if (hand) seen.emplace_back("the pointer hand");
  });
  game.WaitForScene("Level1000");
  EXPECT_EQ(homeFrames, 1);
  EXPECT_THAT(seen, testing::IsEmpty());
  game.Do("expect \"GAS\"");
}

}  // namespace
