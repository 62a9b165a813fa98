#include <gmock/gmock.h>

#include "engine/render/picture_manifest.h"
#include "engine/render/test_art.h"

namespace engine {
namespace {

using testing::AllOf;
using testing::Gt;
using testing::HasSubstr;
using testing::Lt;

std::map<std::string, BakedPicture> Manifest(const TestArt& art) {
  std::map<std::string, BakedPicture> pictures;
  std::ifstream lines(art.Baked() / kPictureFolder / kPictureManifest);
  for (BakedPicture picture; lines >> picture;) pictures[picture.path] = picture;
  return pictures;
}

TEST(Baker, SharesPagesByFolderAndFollowsEdits) {
  const TestArt art;
  art.Svg("ui/full", "width='20' height='10' data-slice='1 2 3 4'", "<rect width='20' height='10'/>");
  art.Svg("ui/a dot", "viewBox='0 0 100 100' data-pivot='25 25' data-scale='2'", "<circle cx='20' cy='20' r='5'/>");
  art.Svg("ui/rounded", "width='300' height='300'", "<rect width='300' height='300' rx='40' fill='#0F0'/>");
  art.Svg("ui/spotted", "width='40' height='40' data-slice='10 10 10 10'",
          "<rect width='40' height='40' fill='#F00'/><rect x='19' y='19' width='2' height='2' fill='#00F'/>");
  art.Svg("ui/car", "width='8' height='8' data-variants='paints'", "<rect class='paint' width='8' height='8'/>");
  art.Svg("ui/gate", "width='560' height='560'", "<rect width='560' height='560' fill='#00F'/>");
  art.Write("paints/red.css", ".paint { fill: red }");
  art.Write("paints/blue.css", ".paint { fill: blue }");
  ASSERT_EQ(art.Bake(), "");
  const auto before = Manifest(art);
  const BakedPicture& dot = before.at("ui/a dot");
  EXPECT_EQ(dot.size, (Vec2{100, 100}));
  EXPECT_EQ(dot.pivot, (Vec2{0.25f, 0.75f}));
  EXPECT_LT(dot.kept.Size().x, 0.2f);
  EXPECT_FALSE(dot.opaque);
  EXPECT_TRUE(before.at("ui/full").opaque);
  EXPECT_EQ(before.at("ui/full").slice, (Margins{1, 2, 3, 4}));
  // A plain middle is drawn as plain colour; a spotted one, or none, as the picture.
  EXPECT_EQ(before.at("ui/full").centre, (Color{0, 0, 0, 1}));
  EXPECT_EQ(before.at("ui/spotted").centre.a, 0);
  EXPECT_EQ(dot.centre.a, 0);
  // Inside its round corners a picture is opaque, and may be painted unblended there; an opaque one needs no part.
  const Rect& solid = before.at("ui/rounded").solid;
  EXPECT_GT(solid.min.x, 0.05f);
  EXPECT_LT(solid.max.y, 0.95f);
  EXPECT_GT(solid.Size().x, 0.7f);
  EXPECT_TRUE(dot.solid.IsEmpty());
  EXPECT_TRUE(before.at("ui/full").solid.IsEmpty());
  // A folder's pictures share a page, but for a large one, which would have the others' page loaded at its finest
  // level.
  EXPECT_EQ(before.at("ui/full").page, dot.page);
  EXPECT_EQ(before.at("ui/rounded").page, dot.page);
  EXPECT_NE(before.at("ui/gate").page, dot.page);
  EXPECT_NE(before.at("ui/car/red").page, before.at("ui/car/blue").page);

  const auto file = [&](const std::string& path) { return art.Baked() / kPictureFolder / before.at(path).page; };
  const auto written = last_write_time(file("ui/car/blue"));
  art.Write("paints/red.css", ".paint { fill: maroon }");
  remove(art.Content() / "ui/a dot.svg");
  ASSERT_EQ(art.Bake(), "");
  const auto after = Manifest(art);
  EXPECT_FALSE(after.contains("ui/a dot"));
  EXPECT_FALSE(exists(file("ui/a dot")));
  EXPECT_NE(after.at("ui/car/red").page, before.at("ui/car/red").page);
  EXPECT_EQ(last_write_time(file("ui/car/blue")), written);
}

// The clear corners and the clear middle of a picture are found, with room for the filter, so they need no painting.
TEST(Baker, FindsWhatIsClear) {
  const TestArt art;
  art.Svg("ui/ball", "width='200' height='200'", "<circle cx='100' cy='100' r='100'/>");
  art.Svg("ui/arch", "width='200' height='200'",
          "<rect width='20' height='200'/><rect x='180' width='20' height='200'/><rect width='200' height='40'/>");
  art.Svg("ui/full", "width='200' height='200'", "<rect width='200' height='200' rx='10'/>");
  art.PebbledGround("soil");
  art.Svg("busy", "width='200' height='200' data-repeat='xy'",
          "<rect width='200' height='200' fill='#800000'/><rect width='100' height='200' fill='#00F'/>");
  ASSERT_EQ(art.Bake(), "");
  const auto pictures = Manifest(art);
  for (const float corner : pictures.at("ui/ball").corners) EXPECT_THAT(corner, AllOf(Gt(0.15f), Lt(0.29f)));
  EXPECT_TRUE(pictures.at("ui/ball").hole.IsEmpty());
  const Rect& hole = pictures.at("ui/arch").hole;
  EXPECT_THAT(hole.min.x, AllOf(Gt(0.1f), Lt(0.15f)));
  EXPECT_THAT(hole.max.x, AllOf(Gt(0.85f), Lt(0.9f)));
  EXPECT_THAT(hole.max.y, AllOf(Gt(0.7f), Lt(0.8f)));
  EXPECT_EQ(hole.min.y, 0);
  EXPECT_EQ(pictures.at("ui/full").corners, (std::array<float, 4>{}));
  EXPECT_TRUE(pictures.at("ui/full").hole.IsEmpty());
  // A repeating picture that is mostly one colour: the middle pebble, and the one across the edges in two halves.
  const BakedPicture& soil = pictures.at("soil");
  EXPECT_EQ(soil.plain, (Color{128 / 255.0f, 0, 0, 1}));
  ASSERT_EQ(soil.details.size(), 3);
  float area = 0;
  for (const Rect& detail : soil.details) area += detail.Size().x * detail.Size().y;
  EXPECT_THAT(area, AllOf(Gt(0.04f), Lt(0.08f)));
  EXPECT_EQ(pictures.at("busy").plain.a, 0);
  EXPECT_TRUE(pictures.at("busy").details.empty());
}

TEST(Baker, NamesTheFileThatFails) {
  const std::array<const char*, 3> cases[] = {
      {"width='8' height='8'", "<g>", "rsvg-convert failed"},
      {"width='8' height='8' data-slice='1 2'", "", "data-slice needs 4"},
      {"width='8' height='8' data-pviot='1 2'", "", "unknown attribute data-pviot"},
      {"width='8' height='8' data-variants='nowhere'", "", "no .css file"},
      {"", "", "needs a width"}};
  for (const auto& [attributes, shapes, complaint] : cases) {
    const TestArt art;
    art.Svg("bad", attributes, shapes);
    EXPECT_THAT(art.Bake(), AllOf(HasSubstr("bad.svg"), HasSubstr(complaint)));
  }
}

}  // namespace
}  // namespace engine
