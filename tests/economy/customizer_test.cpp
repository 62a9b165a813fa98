/*
 * Dresses a car thumbnail in numbered skins and reads the result back as the sprite names of its
 * images, the body first and then both wheels.
 */
#include "economy/skins/customizer.h"

#include "engine/content/template.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "support/test_game.h"

namespace {

using testing::ElementsAre;

TEST(Customizer, PaintsEveryPartAndShowsTheFirstSkinForAnUnknownOne) {
  EmptyGame game;
  const auto car = engine::Instantiate("wenz/prefab/racing/thumbnails/Car0");
  const auto painter = car->Get<Customizer>();
  const auto shown = [&] {
    std::vector<std::string> names;
    for (const auto& image : car->GetAllInTree<engine::Image>()) names.push_back(image->GetSprite()->AssetName());
    return names;
  };

  painter->Initialize(0, 1, 2);
  EXPECT_THAT(shown(), ElementsAre("sky", "whitewall", "whitewall"));
  painter->Initialize(99, 0, 3);
  EXPECT_THAT(shown(), ElementsAre("sky", "star", "star"));
  for (const int unknown : {-1, 99}) {
    // A known skin goes on first, so "tangerine" and "trail" can't be left over from the previous
    // round. The getters still return the unknown number, not the skin shown for it.
    painter->Initialize(0, 1, 2);
    painter->Initialize(0, unknown, unknown);
    EXPECT_THAT(shown(), ElementsAre("tangerine", "trail", "trail"));
    EXPECT_EQ(painter->GetPaint(), unknown);
    EXPECT_EQ(painter->GetWheel(), unknown);
  }
}

}  // namespace
