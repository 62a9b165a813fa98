/*
 * Draws small scenes offscreen and compares single pixels, draw calls, painted area and loaded
 * texture bytes with values worked out from the pictures. The fixture writes SVG pictures, bakes
 * them into pages and offers them as sprites before it spawns the camera, so that each test only
 * adds what it wants to see. A capture draws the frame whose statistics are then read. The last
 * tests need no pixels and check the camera's arithmetic, the life of particles and the layout of
 * text.
 */
#include "engine/content/template.h"
#include "engine/render/backdrop.h"
#include "engine/render/camera.h"
#include "engine/render/font.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/painter.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_texture.h"
#include "engine/render/shared_page.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/test_art.h"
#include "engine/render/text_layout.h"
#include "engine/render/texture.h"
#include "engine/scene/scenes.h"
#include "support/test_game.h"

namespace engine {
namespace {

// The pixel's colour, counted from the bottom left, with each channel as '0', '8' for about half, or 'F'.
std::string Seen(const Bitmap& shot, int x, int y) {
  // Bitmap rows count from the top, so row 0 from the bottom is row Height - 1.
  const Color color = shot.Pixel(x, shot.Height() - 1 - y);
  const auto digit = [](float channel) { return channel < 0.25f ? '0' : channel < 0.75f ? '8' : 'F'; };
  return {digit(color.r), digit(color.g), digit(color.b)};
}

struct Spot {
  int x = 0;
  int y = 0;
  const char* colour = "";
};

// A capture shows each spot in its colour, and took `drawCalls`.
void ExpectPainted(std::initializer_list<Spot> spots, int drawCalls) {
  // The capture has to come first, since it draws the frame that the statistics describe.
  const Bitmap shot = Graphics::Capture();
  for (const auto& [x, y, colour] : spots) EXPECT_EQ(Seen(shot, x, y), colour) << "at " << x << ", " << y;
  EXPECT_EQ(Graphics::Stats().drawCalls, drawCalls);
}

// The camera shows one unit as 100 pixels, with the origin at pixel (640, 360).
class Drawing : public testing::Test {
 protected:
  void SetUp() override {
    // The pivot is the bottom left corner. With the object at the origin the canvas spans 640 to
    // 840 across and 360 to 560 up, red fills rows 510 to 560, blue fills rows 460 to 510, and the
    // rest is clear.
    art.Svg("test/flag", "width='200' height='200' data-pivot='0 200'",
            "<rect width='100' height='50' fill='#F00'/><rect y='50' width='100' height='50' fill='#00F'/>");
    art.Svg("test/frame", "width='30' height='30' data-slice='10 10 10 10'",
            "<rect width='30' height='30' fill='#F00'/><rect x='10' y='10' width='10' height='10' fill='#0F0'/>");
    art.Svg("test/hills", "width='640' height='360' data-repeat='x'",
            "<path d='M0 0H320V180H640V360H0Z' fill='#0F0'/>");
    art.Svg("test/shore", "width='640' height='360' data-repeat='x'",
            "<rect y='180' width='640' height='180' fill='#0F0'/><rect y='170' width='640' height='10' fill='#F00'/>"
            "<path d='M0 40H640' stroke='#00F' stroke-width='10' stroke-dasharray='10 22'/>");
    for (const auto& [folder, colour] : {std::pair("red", "#F00"), std::pair("blue", "#00F")}) {
      art.Svg(Format("test/{}/square", folder), "width='100' height='100'",
              Format("<rect x='10' y='10' width='80' height='80' fill='{}'/>", colour));
    }
    art.Svg("test/rounded", "width='400' height='400'",
            "<rect width='400' height='400' rx='60' fill='#F00'/><rect x='150' y='150' width='100' height='100' "
            "fill='#00F'/>");
    art.Svg("test/ball", "width='200' height='200'", "<circle cx='100' cy='100' r='100' fill='#F00'/>");
    art.Svg("test/arch", "width='200' height='200'",
            "<rect width='20' height='200' fill='#00F'/><rect x='180' width='20' height='200' fill='#00F'/>"
            "<rect width='200' height='40' fill='#00F'/>");
    art.PebbledGround("test/soil");
    art.Svg("test/tall", "width='600' height='600'",
            "<rect width='600' height='200' fill='#F00'/><rect y='200' width='600' height='200' fill='#0F0'/>"
            "<rect y='400' width='600' height='200' fill='#00F'/>");
    // White and clear columns alternate, each one pixel wide, so any proper shrinking must average
    // them to half.
    art.Svg("test/stripes", "width='256' height='256'",
            "<path d='M0 128H256' stroke='#FFF' stroke-width='256' stroke-dasharray='1'/>");
    // Bake returns its complaint, empty on success. A failure here ends the set-up and keeps the
    // test's body from running on missing pictures.
    ASSERT_EQ(art.Bake(), "");
    Sprite::OfferAll(art.Baked());
    // The size is half the view's height: 7.2 units over 720 pixels.
    Spawn("{name: Eye, Camera: {orthographicSize: 3.6}}");
  }

  // Declared before the game so that it is destroyed after it: the baked files stay in place as
  // long as the game may read them.
  TestArt art;
  EmptyGame game{Display::Offscreen};
};

TEST_F(Drawing, SpritesKeepPivotFlipOrderAndAlpha) {
  // Spawned first but drawn last because of its order. It starts at pixel 690, so it halves the
  // red at 720 and leaves 660 alone.
  Spawn("{name: Veil, at: [0.5, 0], SpriteRenderer: {sprite: test/flag, order: 1, color: '#00000080'}}");
  Spawn("{name: Flag, SpriteRenderer: test/flag}");
  // Flipping turns the picture about its pivot, not its middle, so this one lies below and left of
  // the origin and its red is at rows 160 to 210.
  Spawn("{name: Flipped, SpriteRenderer: {sprite: test/flag, flipX: true, flipY: true}}");
  Spawn("{name: Doomed, at: [3, 0], SpriteRenderer: test/flag}")->Destroy();
  ExpectPainted({{660, 540, "F00"},
                 {660, 480, "00F"},
                 {660, 440, "000"},
                 {720, 540, "800"},
                 {620, 180, "F00"},
                 {960, 540, "000"}},
                1);
}

TEST_F(Drawing, ShrunkPicturesAreSmooth) {
  Spawn("{name: Stripes, scale: 0.17, SpriteRenderer: test/stripes}");
  // The second neighbour draws the same page at full size, which brings in its finest level; the
  // small copy must stay an even grey and not start to pick single stripes.
  for (const char* neighbour : {"{name: None}", "{name: Larger, at: [3, 0], SpriteRenderer: test/stripes}"}) {
    Spawn(neighbour);
    const Bitmap shot = Graphics::Capture();
    // At this scale the picture is about 43 pixels wide, from 618 to 662, and the loop stays clear
    // of its edges.
    for (int x = 625; x < 655; ++x) ASSERT_EQ(Seen(shot, x, 360), "888") << neighbour;
  }
}

// A page drawn small keeps only its coarse levels, until something needs the finer ones.
TEST_F(Drawing, PagesLoadTheLevelsDrawn) {
  Spawn("{name: Stripes, scale: 0.17, SpriteRenderer: test/stripes}");
  Graphics::Capture();
  const int64_t shrunk = Texture::LoadedBytes();
  EXPECT_GT(shrunk, 0);
  Spawn("{name: Larger, at: [3, 0], SpriteRenderer: test/stripes}");
  const Bitmap shot = Graphics::Capture();
  // Each finer level has four times the pixels of the one before. If the small copy starts from
  // the level of a quarter of the size, the full set is about 16 times as large, so a factor of 8
  // leaves room.
  EXPECT_GT(Texture::LoadedBytes(), 8 * shrunk);
  EXPECT_EQ(Seen(shot, 640, 360), "888");
}

// A page is read in bands of rows, from the level drawn on; one whose file is cut short stays empty and is reported.
TEST_F(Drawing, PagesAreReadInBandsAndADamagedOneIsReported) {
  const Ref<Object> tall = Spawn("{name: Tall, SpriteRenderer: test/tall}");
  // The picture is 600 pixels high around row 360, in three bands of 200: blue from 60, green from
  // 260 and red from 460 to 660. Row 665 is just outside.
  ExpectPainted({{640, 100, "00F"}, {640, 360, "0F0"}, {640, 620, "F00"}, {640, 665, "000"}}, 1);
  Texture::UnloadAll();
  // Now 120 pixels high with bands of 40, so the page is read again from a coarser level and the
  // bands must still be in place.
  tall->SetScale({0.2f, 0.2f});
  ExpectPainted({{640, 310, "00F"}, {640, 360, "0F0"}, {640, 410, "F00"}}, 1);

  // The pages must be out of memory before the files are cut, or the next capture would draw what
  // is already loaded.
  Texture::UnloadAll();
  for (const auto& entry : std::filesystem::directory_iterator(art.Baked() / kPictureFolder)) {
    if (entry.path().extension() == ".page") std::filesystem::resize_file(entry.path(), entry.file_size() / 2);
  }
  ExpectPainted({{640, 360, "000"}}, 1);
  EXPECT_TRUE(game.ExpectError("is damaged"));
}

// The old scene's pages are given back once the new scene's first frame is drawn, unless it draws them too.
TEST_F(Drawing, TheOldScenesPagesGoAfterTheNewOnesFirstFrame) {
  const auto offer = [](const std::string& name, const std::string& yaml) {
    // The text is copied into the function, because it is parsed only when the scene is loaded,
    // after the argument is gone.
    Assets::Offer("scenes/" + name, [yaml] { return std::make_unique<Template>(Node::Parse(yaml)); });
  };
  offer("Red", "children: [{name: Eye, Camera: {orthographicSize: 3.6}}, {name: A, SpriteRenderer: test/red/square}]");
  offer("Blue",
        "children: [{name: Eye, Camera: {orthographicSize: 3.6}}, {name: B, SpriteRenderer: test/blue/square}]");
  // No capture is taken in this test, so the frames that are run have to do the drawing.
  Graphics::SetMode(Graphics::Mode::EveryFrame);
  const auto loaded = [&](const std::string& scene) {
    Scenes::Load(scene);
    game.RunFrames(3);
    return Texture::LoadedBytes();
  };
  const int64_t red = loaded("Red");
  EXPECT_GT(red, 0);
  // The two squares are equally large, so equal bytes mean that the red page is gone; kept, it
  // would double the figure.
  EXPECT_EQ(loaded("Blue"), red);
}

// A frame that loads pages while what it keeps and loads would pass the budget first frees the pages that it does not
// draw, such as those of a screen that the new one hides; within the budget, a page out of view stays.
TEST_F(Drawing, PagesThatNoLongerShowMakeRoomForNewOnes) {
  const Ref<Object> red = Spawn("{name: A, SpriteRenderer: test/red/square}");
  Graphics::Capture();
  const int64_t one = Texture::LoadedBytes();
  red->SetActive(false);
  const Ref<Object> blue = Spawn("{name: B, SpriteRenderer: test/blue/square}");
  ExpectPainted({{640, 360, "00F"}}, 1);
  // Red is hidden but still loaded, as the budget has room for both.
  EXPECT_EQ(Texture::LoadedBytes(), 2 * one);

  // There is now room for one square only. Loading the frame's page therefore frees both squares,
  // neither of which is drawn.
  Texture::SetBudget(one);
  blue->SetActive(false);
  Spawn("{name: C, at: [3, 0], SpriteRenderer: test/frame}");
  ExpectPainted({{940, 360, "0F0"}, {640, 360, "000"}}, 1);
  const int64_t frame = Texture::LoadedBytes();
  blue->SetActive(true);
  ExpectPainted({{640, 360, "00F"}, {940, 360, "0F0"}}, 2);
  // Both pages are drawn in this frame, so neither may be freed, even where the sum is over the
  // budget.
  EXPECT_EQ(Texture::LoadedBytes(), frame + one);
  // The budget is not set on the fixture, so it is put back for the tests that follow.
  Texture::SetBudget(32 << 20);
}

TEST_F(Drawing, MergedBatchesKeepOverlapsAndClips) {
  const Sprite& frame = *Assets::Load<Sprite>("test/frame");
  Graphics::SetOverlay([&](Painter& painter) {
    // Frames and patches alternate, but neighbouring frames are 50 pixels apart. They can be
    // joined across the loop as long as each patch stays above its own frame.
    for (float x = 0; x < 1000; x += 200) {
      painter.Sliced(frame, {}, {{x, 0}, {x + 150, 100}});
      painter.Fill({}, {{x + 50, 40}, {x + 100, 60}}, {0, 0, 1});
    }
    painter.PushClip({{0, 0}, {70, 720}});
    // This frame lies over the first patch, but only up to the clip at 70: pixel 60 turns green,
    // while 80 keeps the blue painted before.
    painter.Sliced(frame, {}, {{20, 20}, {140, 80}});
    painter.PopClip();
  });
  // Ten alternating paints and the clipped one have to fit into three draw calls.
  ExpectPainted({{205, 50, "F00"}, {230, 50, "0F0"}, {875, 50, "00F"}, {60, 50, "0F0"}, {80, 50, "00F"}}, 3);
}

TEST_F(Drawing, BackdropsScrollAndSkipWhatIsHidden) {
  Spawn("{name: Sky, Backdrop: {color: '#0000FF'}}");
  const Ref<Backdrop> hills =
      Spawn("{name: Hills, Backdrop: {sprite: test/hills, bottom: 0.3, height: 0.5}}")->Get<Backdrop>();
  const Ref<MeshRenderer> ground = Spawn("{name: Ground, MeshRenderer: {color: '#FF0000'}}")->Get<MeshRenderer>();
  std::vector<Vec2> surface;
  // The surface is far longer than the view and ends at x = 2.5, pixel 890. To the right of that
  // the backdrop has to be painted down to the bottom.
  for (float x = -1000; x < 3; x += 0.5f) surface.push_back({x, -2 + x / 10});
  ground->SetMesh(Mesh::Under(surface, 0, 50, {1, 1}));
  ground->SetHidesBelow(surface);
  // Without the offset the raised half of the hills would start at the left edge, and the colours
  // expected at 100 and 400 would be the other way round.
  hills->SetOffset({-0.25f, 0});

  const Bitmap shot = Graphics::Capture();
  EXPECT_EQ(Seen(shot, 100, 500), "00F");
  EXPECT_EQ(Seen(shot, 400, 500), "0F0");
  EXPECT_EQ(Seen(shot, 600, 100), "F00");
  // The hills begin at 0.3 of the height, row 216, yet their lowest colour has to continue below
  // that.
  EXPECT_EQ(Seen(shot, 1200, 10), "0F0");
  for (int y = 0; y < shot.Height(); ++y) {
    // What is skipped as hidden must really be covered, so every pixel is checked for the black of
    // an unpainted one.
    for (int x = 0; x < shot.Width(); ++x) ASSERT_NE(Seen(shot, x, y), "000") << "a hole at " << x << ", " << y;
  }
  EXPECT_LT(Graphics::Stats().fill, 1.2f);
}

// A backdrop paints its plain part as colour, in the batch of the sky, and skips the empty rows between its pieces.
TEST_F(Drawing, BackdropsPaintPlainPartsAsColourAndSkipEmptyRows) {
  Spawn("{name: Sky, Backdrop: {color: '#808080'}}");
  Spawn("{name: Shore, Backdrop: {sprite: test/shore}}");
  // The picture is shown at twice its size. The dashes, 10 long with gaps of 22, become 20 and 44,
  // so one covers 640 to 660, and 664 shows the sky.
  ExpectPainted({{100, 100, "0F0"}, {100, 365, "F00"}, {647, 640, "00F"}, {640, 500, "888"}, {664, 640, "888"}}, 2);
  // A full sky with the green half painted over it would already come to 1.5 screens.
  EXPECT_LT(Graphics::Stats().fill, 1.2f);
}

// Ground whose picture is mostly one colour is painted as that colour, with the rest of the picture over it.
TEST_F(Drawing, PlainGroundIsPaintedAsColourWithItsDetailsOver) {
  const Ref<MeshRenderer> ground = Spawn("{name: Ground, MeshRenderer: {sprite: test/soil}}")->Get<MeshRenderer>();
  const std::vector<Vec2> surface{{-7, 0}, {-2, 0}, {3, 0}, {7, 0}};
  Mesh mesh = Mesh::Under(surface, 0, 1, {2, 2}, {1, 1, 1}, {1, 1, 1});
  // The second band starts with the shade that the first ends with. It darkens to half between
  // depths 1 and 4, so at row 60, depth 3, the blue is at about 0.67 and reads as 8.
  mesh.Append(Mesh::Under(surface, 1, 4, {2, 2}, {1, 1, 1}, {0.5f, 0.5f, 0.5f}));
  ground->SetMesh(mesh);
  // Pebbles in the middle of a repeat, across the band's edge, and across the edge of the repeats.
  ExpectPainted({{740, 265, "00F"},
                 {740, 255, "00F"},
                 {740, 60, "008"},
                 {700, 300, "800"},
                 {635, 310, "00F"},
                 {645, 310, "00F"},
                 {640, 400, "000"}},
                2);
  const float groundFill = 1280.0f * 360 / (1280 * 720);
  EXPECT_GT(Graphics::Stats().fill, groundFill);
  // The ground covers half the screen once; the details painted over it may add less than 15
  // percent to that.
  EXPECT_LT(Graphics::Stats().fill, groundFill * 1.15f);
}

// What is clear in a picture, in its corners or its middle, is not painted, and the picture looks the same.
TEST_F(Drawing, PicturesAreNotPaintedWhereTheyAreClear) {
  Spawn("{name: Ball, SpriteRenderer: test/ball}");
  Spawn("{name: Arch, at: [3, 0], SpriteRenderer: test/arch}");
  // The ball has a radius of 100 about (640, 360), so the points near its square's corners are
  // clear. The arch spans 840 to 1040 with legs and top beam painted, and (940, 340) looks through
  // its opening.
  ExpectPainted({{640, 360, "F00"},
                 {640, 455, "F00"},
                 {550, 360, "F00"},
                 {555, 275, "000"},
                 {725, 445, "000"},
                 {850, 360, "00F"},
                 {1030, 360, "00F"},
                 {940, 440, "00F"},
                 {940, 340, "000"}},
                1);
  // A square each would be 80,000 pixels, the ball uncut 59,000.
  EXPECT_LT(Graphics::Stats().fill * 1280 * 720, 56'000);
}

// Red over blue over red, each page a draw call, until the three are drawn from a page that holds both.
TEST_F(Drawing, SharedPagesJoinDrawCallsAndGiveThePicturesBack) {
  // The squares are 80 pixels wide and 50 apart, so each covers part of the one before. The order
  // red, blue, red keeps the two red ones from being drawn together.
  const Ref<Object> car = Spawn(R"({name: Car, children: [
      {name: A, SpriteRenderer: {sprite: test/red/square, order: 0}},
      {name: B, at: [0.5, 0], SpriteRenderer: {sprite: test/blue/square, order: 1}},
      {name: C, at: [1, 0], SpriteRenderer: {sprite: test/red/square, order: 2}},
      {name: Dust, ParticleSystem: {sprites: [test/blue/square, test/stripes], playOnEnable: false}}]})");
  const auto seen = [] {
    const Bitmap shot = Graphics::Capture();
    return Seen(shot, 620, 360) + Seen(shot, 670, 360) + Seen(shot, 720, 360) + Seen(shot, 770, 360);
  };
  const std::string alone = seen();
  EXPECT_EQ(alone, "F0000FF00F00");
  EXPECT_EQ(Graphics::Stats().drawCalls, 3);
  const Ref<SpriteRenderer> b = car->Child(1)->Get<SpriteRenderer>();
  const Ref<SpriteRenderer> c = car->Child(2)->Get<SpriteRenderer>();
  {
    // The shared page lives only in this block; its end hands the original sprites back.
    Object* const roots[] = {&*car};
    const SharedPage page(roots);
    EXPECT_EQ(page.PageCount(), 3);
    EXPECT_EQ(seen(), alone);
    EXPECT_EQ(Graphics::Stats().drawCalls, 1);
    EXPECT_NE(b->GetSprite(), Assets::Load<Sprite>("test/blue/square"));
    EXPECT_NE(car->Child(3)->Get<ParticleSystem>()->Sprites()[0], Assets::Load<Sprite>("test/blue/square"));
    // A sprite set while the page is in use is the newer choice, so the end of the block must not
    // replace it with the old red square.
    c->SetSprite(Assets::Load<Sprite>("test/frame"));
  }
  EXPECT_EQ(b->GetSprite(), Assets::Load<Sprite>("test/blue/square"));
  EXPECT_EQ(c->GetSprite(), Assets::Load<Sprite>("test/frame"));
  EXPECT_EQ(car->Child(3)->Get<ParticleSystem>()->Sprites()[0], Assets::Load<Sprite>("test/blue/square"));
  // Only the first two spots are compared, because C now shows the small frame and no longer
  // reaches the others.
  EXPECT_EQ(seen().substr(0, 6), "F0000F");
}

// A large picture with round corners is painted unblended inside them, and looks the same.
TEST_F(Drawing, TheSolidMiddleOfALargePictureIsUnblended) {
  Spawn("{name: Plate, SpriteRenderer: test/rounded}");
  // One call paints the middle and one the blended rim. The corner's arc has its centre at (500,
  // 220) and a radius of 60: (460, 180) is 57 away and red, (445, 165) is 78 away and clear.
  ExpectPainted({{640, 360, "00F"}, {460, 360, "F00"}, {445, 165, "000"}, {460, 180, "F00"}}, 2);
}

// A window keeps showing a frame that would be drawn just the same again.
TEST_F(Drawing, AnUnchangedFrameIsNotDrawnAgain) {
  Graphics::Capture();
  Painter painter;
  const auto frame = [&](Color color, bool mayKeep = true) {
    painter.Begin(nullptr, {1280, 720}, Color{0, 0, 0});
    painter.Fill({}, {{0, 0}, {100, 100}}, color);
    // The result tells whether the frame was drawn, true, or the last one kept, false.
    return painter.Finish(mayKeep);
  };
  EXPECT_TRUE(frame({1, 0, 0}));
  EXPECT_FALSE(frame({1, 0, 0}));
  EXPECT_TRUE(frame({0, 1, 0}));
  EXPECT_FALSE(frame({0, 1, 0}));
  EXPECT_TRUE(frame({0, 1, 0}, false));
  // The frame before was drawn with keeping turned off, so it does not serve as one to keep, and
  // the same content is drawn once more.
  EXPECT_TRUE(frame({0, 1, 0}));
  // Six frames of one fill each: the two that were kept are counted as well.
  EXPECT_EQ(painter.TakeStats({1280, 720}).drawCalls, 6);
}

TEST_F(Drawing, CamerasDrawIntoTextures) {
  // The effect stands far outside the main camera's view, so its flag can reach the screen only
  // through the texture.
  const Ref<Object> effect = Spawn(R"({name: Effect, at: [5000, 0], Camera: {orthographicSize: 2, textureSize: 64},
                                       children: [{name: Flag, SpriteRenderer: test/flag}]})");
  Graphics::SetOverlay([&](Painter& painter) {
    painter.Fill({}, {{0, 0}, {400, 400}}, {0, 1, 0});
    // The texture shows 4 units on 400 pixels, which puts the flag's pivot at (200, 200) and its
    // red at rows 350 to 400. Where the texture is clear, the green beneath must show.
    painter.Quad(effect->Get<Camera>()->Target().get(), {{0, 0}, {1, 1}}, {}, {{0, 0}, {400, 400}});
  });
  const Bitmap shot = Graphics::Capture();
  EXPECT_EQ(Seen(shot, 250, 375), "F00");
  EXPECT_EQ(Seen(shot, 100, 100), "0F0");
}

TEST_F(Drawing, TextSurvivesAFullGlyphPageAndAPng) {
  Font& font = *Assets::Load<Font>("fonts/body");
  Graphics::SetOverlay([&](Painter& painter) {
    const TextLayout bar(font, "<color=#00FF00>I</color>", {.size = 200, .markup = true}, {200, 200});
    // The letter is green with a red outline, and its blue shadow is moved by 0.3 of the size, 60
    // pixels to the right.
    bar.Draw(painter, {}, {{}, 0.1f, {1, 0, 0}, {0.3f, 0}, {0, 0, 1}});
    // The 94 large letters overfill the glyph page after the bar was laid out and drawn, and the
    // bar must still come out right.
    for (char32_t letter = 0x21; letter < 0x7F; ++letter) {
      TextLayout(font, EncodeUtf8({&letter, 1}), {.size = 400}, {1600, 720}).Draw(painter, {}, {{}, 0.05f});
    }
  });
  // The crop starts 10 pixels left of the capture, so x is 10 more than on the screen, and the
  // strip outside must be clear.
  Graphics::Capture().Crop(-10, 520, 300, 200).SavePng(art.Baked() / "shot.png");
  const Bitmap shot = Bitmap::LoadPng(art.Baked() / "shot.png");
  EXPECT_EQ(Seen(shot, 110, 100), "0F0");
  EXPECT_EQ(Seen(shot, 85, 100), "F00");
  EXPECT_EQ(Seen(shot, 180, 100), "00F");
  EXPECT_EQ(shot.Pixel(5, 5).a, 0);
  EXPECT_THROW(Bitmap::LoadPng(art.Content() / "test/flag.svg"), Error);
}

TEST(Camera, ZIsTheZoom) {
  EmptyGame game;
  const Ref<Object> eye = Spawn("{name: Eye, tag: MainCamera, at: [100, 5], Camera: {fieldOfView: 90}}");
  eye->SetZ(-10);
  const Camera& camera = *Camera::Main();
  // At 90 degrees the half height equals the distance: 10 above the camera's 5 gives 15. On the
  // plane at z = 10 the distance is 20, which gives 25.
  EXPECT_NEAR(camera.VisibleRect().max.y, 15, 1e-3);
  EXPECT_NEAR(camera.VisibleRect(10).max.y, 25, 1e-3);
  // 20 units on 720 pixels are 36 pixels a unit, so 10 right and 5 down from the middle is (640 +
  // 360, 360 - 180).
  EXPECT_LT(Distance(camera.WorldToScreen({110, 0}), {1000, 180}), 0.01f);
  EXPECT_LT(Distance(camera.ViewportToWorld(camera.WorldToViewport({93, 7}, 3), 3), {93, 7}), 1e-3f);
}

TEST(Particles, StopLetsTheLivingFinishAndClearDoesNot) {
  EmptyGame game;
  const Ref<Object> dust = Spawn(R"({name: Dust, ParticleSystem: {rate: 20, lifetime: 0.5, playOnEnable: false},
      children: [{name: Pop, ParticleSystem: {bursts: [[0, 7]], lifetime: 3, loop: false, playOnEnable: false}}]})");
  ParticleSystem& system = *dust->Get<ParticleSystem>();
  const ParticleSystem& pop = *dust->Child(0)->Get<ParticleSystem>();
  game.Wait(0.2);
  EXPECT_FALSE(system.IsAlive());

  system.Play();
  game.Wait(1.5);
  // 20 particles a second that live for half a second make 10 at a time.
  EXPECT_NEAR(system.ParticleCount(), 10, 1);
  EXPECT_EQ(pop.ParticleCount(), 7);
  // The burst does not loop, so it has ended its play while its seven particles live on.
  EXPECT_FALSE(pop.IsPlaying());

  system.Stop();
  // With time stopped the particles must not age, however long the wait.
  Time::SetScale(0);
  game.Wait(1);
  EXPECT_GT(system.ParticleCount(), 0);
  Time::SetScale(1);
  game.Wait(0.6);
  EXPECT_EQ(system.ParticleCount(), 0);
  // The child's particles are 2.1 seconds old and live for 3, and they count as the parent's life.
  EXPECT_TRUE(system.IsAlive());
  system.Clear();
  EXPECT_FALSE(system.IsAlive());
}

TEST(TextLayout, WrapsShrinksAndPlacesCarets) {
  EmptyGame game;
  Font& font = *Assets::Load<Font>("fonts/body");
  const auto width = [&](const char* text, bool markup = false) {
    return TextLayout(font, text, {.markup = markup}, {}).Size().x;
  };
  EXPECT_EQ(width("a<color=red>b</color>", true), width("ab"));
  EXPECT_GT(width("a<color=red>b</color>"), width("ab"));
  // A tag that cannot be read is shown as it was typed.
  EXPECT_EQ(width("<color=?>", true), width("<color=?>"));

  const float room = width("Zoë drives");
  const std::pair<const char*, int> lineCounts[] = {
      {"", 1}, {"Zoë drives", 1}, {"Zoë drives far", 2}, {"a\n\nb\n", 4}, {"Unbreakablewordhere", 3}};
  // An empty text still has one line, and a final line break opens another. A word wider than the
  // room is broken inside.
  for (const auto& [text, count] : lineCounts) {
    // The small margin keeps rounding from wrapping the very text that the room was measured with.
    EXPECT_EQ(TextLayout(font, text, {.wrap = true}, {room * 1.0001f, 500}).LineCount(), count) << text;
  }
  // Even with no room at all each line takes something, so the layout comes to an end.
  EXPECT_EQ(TextLayout(font, "a b", {.wrap = true}, {}).LineCount(), 2);

  // With a smaller size allowed, the text shrinks until the long word fits whole, rather than
  // being broken.
  const TextLayout shrunk(font, "Unbreakable words", {.minSize = 10, .wrap = true}, {room, 500});
  EXPECT_LT(shrunk.FontSize(), 30);
  EXPECT_EQ(shrunk.LineCount(), 2);

  const TextLayout field(font, "Дмитрий drives", {.wrap = true}, {room, 100});
  // Fourteen characters have fifteen caret places. A point just right of each one must lead back
  // to it.
  for (int caret = 0; caret <= 14; ++caret) EXPECT_EQ(field.CaretAt(field.CaretPosition(caret) + Vec2{1, 5}), caret);
}

}  // namespace
}  // namespace engine
