#include <map>

#include "engine/render/font.h"
#include "engine/render/graphics.h"
#include "engine/render/painter.h"
#include "engine/render/render_texture.h"
#include "engine/render/screen_buffers.h"
#include "engine/render/screen_tiles.h"
#include "engine/render/sprite.h"
#include "engine/render/test_art.h"
#include "engine/render/text_layout.h"
#include "support/test_game.h"

namespace engine {
namespace {

constexpr Vec2 kScreen{1280, 720};

// A batch of plain squares, each `side` pixels wide with its bottom left corner at a point.
Batch Squares(std::initializer_list<Vec2> corners, float side = 10) {
  Batch batch{.clip = {{}, kScreen}};
  for (const Vec2 corner : corners) {
    const auto first = static_cast<uint32_t>(batch.corners.size());
    for (const Vec2 point : {Vec2{0, 0}, {side, 0}, {side, side}, {0, side}}) {
      batch.corners.push_back({corner + point, {}, {255, 0, 0, 255}});
    }
    batch.indices.insert(batch.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    batch.footprint.push_back({corner, corner + Vec2{side, side}});
  }
  return batch;
}

struct Scatter {
  const char* name;
  std::vector<Vec2> corners;
};

// Whatever changes, the parts hold all of it, are few and never overlap, since what two shared would be painted twice.
TEST(ScreenTiles, PartsHoldEveryChangeApartFromEachOther) {
  std::vector<Vec2> many;
  for (int i = 0; i < 60; ++i) many.push_back({static_cast<float>(i * 97 % 1260), static_cast<float>(i * 53 % 700)});
  const Scatter cases[] = {{"one", {{600, 300}}},
                           {"two apart", {{10, 10}, {1200, 650}}},
                           {"across a square's edge", {{60, 60}}},
                           {"a column and a row", {{100, 10}, {100, 200}, {100, 400}, {300, 600}, {700, 600}}},
                           {"many", many}};
  for (const auto& [name, corners] : cases) {
    ScreenTiles tiles;
    const Batch still = Squares({{640, 360}});
    tiles.Update(kScreen, {0, 0, 0}, std::span(&still, 1), 1);
    EXPECT_TRUE(tiles.Update(kScreen, {0, 0, 0}, std::span(&still, 1), 1).whole.empty()) << name;
    std::vector<Batch> frame{still};
    for (const Vec2 corner : corners) frame.push_back(Squares({corner}));
    const std::vector<Rect> parts = tiles.Update(kScreen, {0, 0, 0}, frame, 1).whole;
    EXPECT_LE(parts.size(), ScreenTiles::kMostParts) << name;
    for (const Vec2 corner : corners) {
      for (const Vec2 point : {Vec2{0.5f, 0.5f}, {9.5f, 0.5f}, {0.5f, 9.5f}, {9.5f, 9.5f}}) {
        EXPECT_TRUE(std::ranges::any_of(parts, [&](const Rect& part) { return part.Contains(corner + point); }))
            << name << " at " << corner.x + point.x << ", " << corner.y + point.y;
      }
    }
    for (size_t i = 0; i < parts.size(); ++i) {
      for (size_t j = i + 1; j < parts.size(); ++j) {
        EXPECT_TRUE(parts[i].Intersection(parts[j]).IsEmpty()) << name;
      }
    }
  }
}

// Each part shown is a trip to the window system: parts close together go as one, those far apart stay apart, and
// every pixel of each is shown. The parts are those of an idle Home: the flag, two badges, the clock and a button.
TEST(ScreenBuffers, PartsCloseTogetherAreShownAsOne) {
  const std::vector<Rect> home{{{64, 560}, {128, 624}},    {{320, 464}, {448, 592}},   {{1184, 528}, {1248, 560}},
                               {{1152, 464}, {1280, 528}}, {{1152, 400}, {1280, 432}}, {{0, 368}, {128, 432}}};
  const std::vector<Rect> shown = ScreenBuffers::Gathered(home);
  EXPECT_EQ(shown, (std::vector<Rect>{{{0, 368}, {128, 624}}, {{320, 464}, {448, 592}}, {{1152, 400}, {1280, 560}}}));
  for (const Rect& part : home) {
    EXPECT_TRUE(std::ranges::any_of(shown, [&](const Rect& one) { return one.Intersection(part) == part; }));
  }
  const std::vector<Rect> apart{{{0, 0}, {64, 64}}, {{1216, 656}, {1280, 720}}};
  EXPECT_EQ(ScreenBuffers::Gathered(apart), apart);
  EXPECT_TRUE(ScreenBuffers::Gathered({}).empty());
}

// A screen that holds an older frame is painted where it differs from that one; a size or a picture that changes
// changes everything it shows.
TEST(ScreenTiles, ChangesCountFromTheFrameTheScreenHolds) {
  ScreenTiles tiles;
  const auto update = [&](const Batch& batch, int age = 1, Vec2 size = kScreen) {
    return tiles.Update(size, {0, 0, 0}, std::span(&batch, 1), age);
  };
  const Batch first = Squares({{0, 0}});
  const Batch second = Squares({{600, 0}});
  const std::vector<Rect> whole{Rect{{}, kScreen}};
  EXPECT_EQ(update(first).whole, whole);
  update(second);
  // The screen still holds the first frame: both places must be painted again.
  const ScreenTiles::Change change = update(second, 2);
  EXPECT_TRUE(change.whole.empty());
  EXPECT_TRUE(update(first, 2).sinceShown.empty());
  const std::vector<Rect> narrower{Rect{{}, {1000, 720}}};
  EXPECT_EQ(update(first, 1, {1000, 720}).whole, narrower);

  RenderTexture picture(8, 8);
  Batch shown = Squares({{300, 300}});
  shown.texture = &picture;
  update(shown);
  EXPECT_TRUE(update(shown).whole.empty());
  picture.Changed();
  EXPECT_EQ(update(shown).whole.size(), 1);
}

// A change below an opaque rectangle shows only in the squares that the rectangle does not cover whole.
TEST(ScreenTiles, WhatAnOpaqueRectangleHidesDoesNotCount) {
  for (const bool blended : {false, true}) {
    ScreenTiles tiles;
    Batch panel = Squares({{100, 100}}, 300);
    panel.blended = blended;
    const auto update = [&](Vec2 below) {
      const Batch frame[] = {Squares({below}), panel};
      return tiles.Update(kScreen, {0, 0, 0}, frame, 1).whole;
    };
    update({200, 200});
    EXPECT_EQ(update({250, 250}).empty(), !blended) << "blended " << blended;
    // At the panel's edge the squares are only partly covered; where it was stays hidden.
    const std::vector<Rect> parts = update({95, 250});
    EXPECT_TRUE(std::ranges::any_of(parts, [](const Rect& part) { return part.Contains({96, 251}); }));
    if (!blended) {
      EXPECT_EQ(parts.size(), 1);
    }
  }
}

struct Held {
  const char* name;
  bool blended;
  Vec2 over;        // where a square painted over the panel lies, frame by frame it moves by 5 pixels
  Vec2 panelMoves;  // how far the panel moves from the first frame to the second
  bool oneMore;     // the second frame has a batch more
  bool held;
};

// Where an opaque panel and all that is painted over it stand still, the screen already holds what it shows, though
// what lies below it moved: whole pixels inside a panel whose corners are not.
TEST(ScreenTiles, WhatAnOpaquePanelThatStandsStillHidesIsHeld) {
  const Held cases[] = {{"unblended", false, {900, 600}, {}, false, true},
                        {"blended, and opaque", true, {900, 600}, {}, false, true},
                        {"something moves over it", false, {200, 200}, {}, false, false},
                        {"it moves", true, {900, 600}, {3, 0}, false, false},
                        {"a batch more", false, {900, 600}, {}, true, false}};
  for (const auto& [name, blended, over, panelMoves, oneMore, held] : cases) {
    ScreenTiles tiles;
    const auto update = [&](int frame) {
      Batch panel = Squares({Vec2{100.3f, 100.6f} + panelMoves * static_cast<float>(frame)}, 300);
      panel.blended = blended;
      if (blended) panel.hiding = panel.footprint;
      std::vector<Batch> frameBatches{Squares({{150 + 5.0f * static_cast<float>(frame), 150}}), panel,
                                      Squares({over + Vec2{5, 0} * static_cast<float>(frame)})};
      if (oneMore && frame > 0) frameBatches.push_back(Squares({{1000, 100}}));
      tiles.Update(kScreen, {0, 0, 0}, frameBatches, 1);
      return tiles.Held(frameBatches, 1);
    };
    update(0);
    const std::vector<Rect> kept = update(1);
    const std::vector<Rect> expected{Rect{{101, 101}, {400, 400}}};
    EXPECT_EQ(kept, held ? expected : std::vector<Rect>{}) << name;
  }
}

struct Screen {
  const char* name;
  int age;
  bool showsParts;
};

// `frames` frames painted by `paint`, each compared by the painter with the same frame painted whole, the first on a
// screen of unknown age and the rest on one `age` frames old: the share of the screen painted again a frame after
// the first.
float PaintChecked(int age, bool showsParts, std::string_view name, const std::function<void(Painter&, int)>& paint,
                   int frames = 12) {
  Painter painter;
  painter.SetChecked(true);
  float repainted = 0;
  for (int frame = 0; frame < frames; ++frame) {
    paint(painter, frame);
    EXPECT_TRUE(painter.Finish(true, frame == 0 ? 0 : age, showsParts)) << name << ", frame " << frame;
    if (frame > 0) repainted += painter.TakeStats(kScreen).repainted;
  }
  return repainted / static_cast<float>(frames - 1);
}

// A screen said to hold an older frame than it does lacks a square that the last frame took away and this one puts
// back, and the check finds its corner: the first pixel that differs from the whole frame, from the bottom left.
TEST(Repaint, TheCheckFindsWhatTheScreenKeptWrongly) {
  EmptyGame game{Display::Offscreen};
  Graphics::Capture();
  Painter painter;
  painter.SetChecked(true);
  const auto paint = [&](Vec2 square, Vec2 dot) {
    painter.Begin(nullptr, kScreen, Color{0.1f, 0.2f, 0.3f});
    painter.Fill({}, {square, square + Vec2{64, 64}}, {1, 0, 0});
    painter.Fill({}, {dot, dot + Vec2{8, 8}}, {0, 1, 0});
  };
  paint({96, 96}, {640, 640});
  painter.Finish(true, 0, false);
  paint({896, 320}, {640, 640});
  painter.Finish(true, 1, false);
  paint({96, 96}, {672, 640});
  painter.Finish(true, 2, false);
  EXPECT_TRUE(game.ExpectError("differs from the whole frame at pixel 96, 96"));
}

// Frames painted in part, each compared by the painter with the same frame painted whole: a square that moves, a
// clip that narrows, text, and a texture that changes while the frame that shows it does not.
TEST(Repaint, PartsMatchTheWholeFrame) {
  EmptyGame game{Display::Offscreen};
  Graphics::Capture();
  Font& font = *Assets::Load<Font>("fonts/body");
  const Screen screens[] = {
      {"holding the last frame", 1, false}, {"of unknown age", 0, false}, {"of unknown age, showing parts", 0, true}};
  for (const auto& [name, age, showsParts] : screens) {
    RenderTexture inset(64, 64);
    const float repainted = PaintChecked(age, showsParts, name, [&](Painter& painter, int frame) {
      const auto step = static_cast<float>(frame);
      const int shade = frame / 4;  // the camera's picture changes every fourth frame
      painter.Begin(&inset, {64, 64}, Color{0, 0, 0.2f * static_cast<float>(shade)});
      painter.Fill({}, {{8, 8}, {24, 24}}, {1, 1, 0});
      painter.Begin(nullptr, kScreen, Color{0.1f, 0.2f, 0.3f});
      painter.Fill({}, {{0, 0}, {1280, 200}}, {0.2f, 0.6f, 0.2f, 0.5f});
      painter.Fill({}, {{100 + step * 7, 100}, {160 + step * 7, 170}}, {1, 0, 0, 0.7f});
      painter.PushClip({{0, 0}, {1280 - step * 30, 720}});
      painter.Fill({}, {{900, 300}, {1280, 420}}, {0, 0, 1});
      painter.PopClip();
      painter.Quad(&inset, {{0, 0}, {1, 1}}, {}, {{500, 400}, {628, 528}});
      TextLayout(font, frame % 3 ? "Ready" : "Set", {.size = 40}, {400, 60})
          .Draw(painter, {.origin = {700, 600}}, {{}, 0});
    });
    EXPECT_TRUE(game.UnexpectedErrors().empty()) << name << ": " << Join(game.UnexpectedErrors(), " | ");
    if (age > 0) {
      EXPECT_LT(repainted, 0.3f) << name;
    }
  }
}

// A popup dims a menu of several screens of fill, and its light changes most of the screen. A piece of confetti is
// painted right after the dimming, where nothing else lies. The menu's button moves once.
void PaintPopup(Painter& painter, RenderTexture& picture, int frame) {
  const auto step = static_cast<float>(frame);
  painter.Begin(&picture, {8, 8}, Color{1, 0.5f, 0});
  // Pictures keep the plain shapes on either side of them apart, in batches of their own.
  const auto paint = [&](const Rect& rect) { painter.Quad(&picture, {{0, 0}, {1, 1}}, {}, rect, {1, 1, 1, 0.8f}); };
  painter.Begin(nullptr, kScreen, Color{0.1f, 0.2f, 0.3f});
  painter.Fill({}, {{0, 0}, kScreen}, {0.2f, 0.6f, 0.2f, 0.5f});
  painter.Fill({}, {{0, 0}, kScreen}, {0.6f, 0.2f, 0.2f, 0.5f});
  const float button = frame < 8 ? 0 : 40;
  paint({{100 + button, 100}, {200 + button, 160}});
  painter.Fill({}, {{0, 0}, kScreen}, {0, 0, 0, 0.5f});
  painter.Fill({}, {{20 + step * 3, 30}, {30 + step * 3, 44}}, {1, 0.8f, 0.2f});
  paint({{400 + step * 5, 200}, {460 + step * 5, 260}});  // hidden by the panel
  painter.Fill({}, {{300, 150}, {980, 570}}, {0.9f, 0.9f, 0.8f});
  painter.Fill({}, {{0, 200 + step * 4}, kScreen}, {1, 1, 0, 0.3f});
  painter.Fill({}, {{400 + step * 5, 300}, {460 + step * 5, 360}}, {0, 0, 1, 0.7f});
}

// The menu below the popup is kept apart, and the popup is painted over its copy only where it changed. What moves
// under its opaque panel is not painted at all, and a change in the menu itself is painted too.
TEST(Repaint, APopupIsPaintedOverACopyOfTheMenuBelowIt) {
  EmptyGame game{Display::Offscreen};
  Graphics::Capture();
  RenderTexture picture(8, 8);
  const float repainted =
      PaintChecked(1, false, "a popup", [&](Painter& painter, int frame) { PaintPopup(painter, picture, frame); });
  EXPECT_TRUE(game.UnexpectedErrors().empty()) << Join(game.UnexpectedErrors(), " | ");
  // Painted whole, each frame would be 1.
  EXPECT_LT(repainted, 0.9f);
}

// What lies below a popup changes a little every frame, like a coin that turns in the race behind a result: it is
// painted again there, over the copy of the rest, and every frame matches the whole one.
TEST(Repaint, WhatChangesALittleBelowAPopupIsPaintedAgainOverTheCopy) {
  EmptyGame game{Display::Offscreen};
  Graphics::Capture();
  RenderTexture picture(8, 8);
  const float repainted = PaintChecked(1, false, "a coin below", [&](Painter& painter, int frame) {
    const auto step = static_cast<float>(frame % 6);
    painter.Begin(&picture, {8, 8}, Color{1, 0.5f, 0});
    painter.Begin(nullptr, kScreen, Color{0.1f, 0.2f, 0.3f});
    painter.Fill({}, {{0, 0}, kScreen}, {0.2f, 0.6f, 0.2f, 0.5f});
    painter.Fill({}, {{0, 0}, kScreen}, {0.6f, 0.2f, 0.2f, 0.5f});
    painter.Quad(&picture, {{0, 0}, {1, 1}}, {}, {{1100 + step, 400}, {1130 - step, 440}}, {1, 1, 1, 0.8f});
    painter.Fill({}, {{0, 0}, kScreen}, {0, 0, 0, 0.5f});
    painter.Fill({}, {{300, 150}, {980, 570}}, {0.9f, 0.9f, 0.8f});
    painter.Fill({}, {{400 + step * 5, 600}, {460 + step * 5, 660}}, {0, 0, 1, 0.7f});
  });
  EXPECT_TRUE(game.UnexpectedErrors().empty()) << Join(game.UnexpectedErrors(), " | ");
  EXPECT_LT(repainted, 0.1f);
}

// `frames` frames painted by `paint` on a screen that shows parts of its buffer, as a window does, each checked
// against the whole frame: the share of the screen painted again a frame from frame `from` on.
float PaintShown(int frames, int from, const std::function<void(Painter&, int)>& paint) {
  Painter painter;
  painter.SetChecked(true);
  int age = 0;
  float repainted = 0;
  for (int frame = 0; frame < frames; ++frame) {
    paint(painter, frame);
    painter.Finish(true, age, true);
    // A swap leaves what the buffer holds unknown.
    age = painter.ShownParts().empty() ? 0 : 1;
    const float share = painter.TakeStats(kScreen).repainted;
    if (frame >= from) repainted += share;
  }
  return repainted / static_cast<float>(frames - from);
}

// On a screen that shows parts of its buffer, a frame painted whole is shown by a copy too: the buffer then still
// holds it, and the popup, which changes more than parts would be painted for on a screen of unknown age, is painted
// in parts from the next frame on.
TEST(Repaint, AFramePaintedWholeLeavesTheScreenKnown) {
  EmptyGame game{Display::Offscreen};
  Graphics::Capture();
  RenderTexture picture(8, 8);
  const float repainted = PaintShown(12, 1, [&](Painter& painter, int frame) { PaintPopup(painter, picture, frame); });
  EXPECT_TRUE(game.UnexpectedErrors().empty()) << Join(game.UnexpectedErrors(), " | ");
  EXPECT_LT(repainted, 0.9f);
}

// After a long run of frames that each change all of the screen, like a race, which are swapped, a popup that changes
// more than parts would be painted for on a screen of unknown age, like the race's result, is painted in parts again.
TEST(Repaint, AScreenPaintedWholeForLongIsPaintedInPartsAgain) {
  EmptyGame game{Display::Offscreen};
  Graphics::Capture();
  RenderTexture picture(8, 8);
  const float repainted = PaintShown(40, 32, [&](Painter& painter, int frame) {
    const float step = static_cast<float>(frame % 8) / 8;
    if (frame < 24) {
      painter.Begin(nullptr, kScreen, Color{0.1f, 0.2f, step});
    } else {
      PaintPopup(painter, picture, frame);
      painter.Fill({}, {{0, 200}, kScreen}, {1, step, 0, 0.3f});
    }
  });
  EXPECT_TRUE(game.UnexpectedErrors().empty()) << Join(game.UnexpectedErrors(), " | ");
  EXPECT_LT(repainted, 0.9f);
}

// A room of more than a screen of fill stands still behind light that turns, with a car in front of it: the room is
// kept apart once it has stood still for a while, and copied under what moves. It changes once, and is kept again.
TEST(Repaint, WhatStandsStillBelowWhatMovesIsKept) {
  EmptyGame game{Display::Offscreen};
  Graphics::Capture();
  RenderTexture wall(8, 8);
  const float repainted = PaintChecked(
      1, false, "a room",
      [&](Painter& painter, int frame) {
        const auto step = static_cast<float>(frame);
        painter.Begin(&wall, {8, 8}, Color{0.3f, 0.5f, 0.7f});
        painter.Fill({}, {{2, 2}, {6, 6}}, {1, 1, 1, 0.6f});
        painter.Begin(nullptr, kScreen, Color{0.1f, 0.2f, 0.3f});
        painter.Quad(&wall, {{0, 0}, {1, 1}}, {}, {{0, 0}, kScreen}, {1, 1, 1, 0.9f});
        const float door = frame < 50 ? 0 : 30;  // moving once
        painter.Quad(&wall, {{0.2f, 0.2f}, {0.8f, 0.8f}}, {}, {{400 + door, 100}, {880 + door, 600}},
                     {0.8f, 0.9f, 1, 0.7f});
        const Affine turned = Affine::From({640, 400}, step * 0.7f, {1, 1});
        painter.Fill(turned, {{-20, -300}, {20, 300}}, {1, 1, 1, 0.45f});
        painter.Quad(&wall, {{0, 0}, {1, 1}}, {}, {{560, 150}, {720, 260}}, {1, 0.5f, 0.2f, 0.95f});
      },
      100);
  EXPECT_TRUE(game.UnexpectedErrors().empty()) << Join(game.UnexpectedErrors(), " | ");
  EXPECT_LT(repainted, 0.5f);
}

struct Card {
  const char* path;
  float side;
};

// Light turns behind a picture that is opaque inside a clear margin, like a car in front of the rays in the garage:
// where the picture is opaque the screen keeps what it holds, the picture filtered at its edges and sampled from a
// coarser level where it is drawn small, and every frame matches the whole one. Behind the same picture a shade less
// than opaque, the light is painted again everywhere.
TEST(Repaint, WhatAnOpaquePictureHidesIsNeitherCopiedNorPaintedAgain) {
  TestArt art;
  art.Svg("test/card", "width='256' height='256'", "<rect x='16' y='16' width='224' height='224' fill='#C84'/>");
  art.Svg("test/veil", "width='256' height='256'",
          "<rect x='16' y='16' width='224' height='224' fill='#C84' fill-opacity='0.98'/>");
  ASSERT_EQ(art.Bake(), "");
  EmptyGame game{Display::Offscreen};
  Sprite::OfferAll(art.Baked());
  Graphics::Capture();
  RenderTexture wall(8, 8);
  std::map<std::string, float> repainted;
  for (const auto& [path, side] : {Card{"test/card", 240}, Card{"test/veil", 240}, Card{"test/card", 120}}) {
    const Sprite& card = *Assets::Load<Sprite>(path);
    repainted[Format("{} {}", path, side)] = PaintChecked(
        1, false, path,
        [&](Painter& painter, int frame) {
          painter.Begin(&wall, {8, 8}, Color{0.3f, 0.5f, 0.7f});
          painter.Begin(nullptr, kScreen, Color{0.1f, 0.2f, 0.3f});
          painter.Quad(&wall, {{0, 0}, {1, 1}}, {}, {{0, 0}, kScreen}, {1, 1, 1, 0.9f});
          painter.Quad(&wall, {{0, 0}, {1, 1}}, {}, {{0, 0}, kScreen}, {1, 1, 1, 0.5f});
          const Affine turned = Affine::From({640, 360}, static_cast<float>(frame) * 0.7f, {1, 1});
          painter.Fill(turned, {{-40, -340}, {40, 340}}, {1, 1, 1, 0.45f});
          painter.Picture(card, {}, {{640.3f - side / 2, 360.6f - side / 2}, {640.3f + side / 2, 360.6f + side / 2}});
        },
        60);
    EXPECT_TRUE(game.UnexpectedErrors().empty()) << path << ": " << Join(game.UnexpectedErrors(), " | ");
  }
  EXPECT_LT(repainted["test/card 240"], repainted["test/veil 240"] * 0.9f);
}

// Frames 0, 1, 4 and 5 paint a mesh of `before` triangles first and a picture whose top is at 700 last; the others
// paint `after` triangles, and the picture up to `top`.
struct Elsewhere {
  const char* name;
  int before;
  int after;
  float top;
};

// A software renderer paints a batch a little otherwise where it changed far away: pictures of several sizes stand
// still while another of their batch crosses the top edge and back, or while a mesh before them gains a triangle.
TEST(Repaint, ABatchThatChangesFarAwayIsPaintedAgainWhereverItPaints) {
  TestArt art;
  art.Svg("test/coin", "width='64' height='64'",
          "<circle cx='32' cy='32' r='30' fill='#C84'/><path d='M0 32H64' stroke='#FFF' stroke-width='64' "
          "stroke-dasharray='1 2' opacity='0.5'/>");
  ASSERT_EQ(art.Bake(), "");
  EmptyGame game{Display::Offscreen};
  Sprite::OfferAll(art.Baked());
  Graphics::Capture();
  const Sprite& coin = *Assets::Load<Sprite>("test/coin");
  const std::vector<Vertex> mesh{{{1000, 600}, {0.5f, 0.5f}}, {{1010, 600}, {0.6f, 0.5f}}, {{1005, 610}, {0.5f, 0.6f}}};
  const int indices[] = {0, 1, 2, 0, 1, 2};
  for (const auto& [name, before, after, top] :
       {Elsewhere{"leaving the screen", 0, 0, 720.3f}, {"one more triangle", 1, 2, 700}}) {
    Painter painter;
    painter.SetChecked(true);
    for (int frame = 0; frame < 8; ++frame) {
      const bool changed = frame % 4 >= 2;
      painter.Begin(nullptr, kScreen, Color{0.1f, 0.2f, 0.3f});
      painter.Triangles(&coin.Page(), mesh, std::span(indices).first((changed ? after : before) * 3), {});
      for (int i = 0; i < 24; ++i) {
        const int row = i / 12;
        const float x = 20 + static_cast<float>(i % 12) * 100.37f, y = 30 + static_cast<float>(row) * 60.13f;
        const float side = 20 + static_cast<float>(i % 7) * 5.3f;
        painter.Picture(coin, {}, {{x, y}, {x + side * 1.37f, y + side}});
      }
      const float edge = changed ? top : 700;
      painter.Picture(coin, {}, {{600, edge - 33.6f}, {633.6f, edge}});
      painter.Finish(true, frame == 0 ? 0 : 1);
    }
    EXPECT_TRUE(game.UnexpectedErrors().empty()) << name << ": " << Join(game.UnexpectedErrors(), " | ");
  }
}

// A picture that grows and shrinks among others of its batch, while every shape keeps the level of the page that it
// is drawn from, is painted again only where it paints, and the same as the whole frame.
TEST(Repaint, APictureThatGrowsWithinItsLevelIsPaintedAgainOnlyWhereItPaints) {
  TestArt art;
  art.Svg("test/coin", "width='64' height='64'", "<circle cx='32' cy='32' r='30' fill='#C84'/>");
  ASSERT_EQ(art.Bake(), "");
  EmptyGame game{Display::Offscreen};
  Sprite::OfferAll(art.Baked());
  Graphics::Capture();
  const Sprite& coin = *Assets::Load<Sprite>("test/coin");
  const float repainted = PaintChecked(1, false, "a coin that pulses", [&](Painter& painter, int frame) {
    painter.Begin(nullptr, kScreen, Color{0.1f, 0.2f, 0.3f});
    for (int i = 0; i < 24; ++i) {
      const int row = i / 12;
      const float x = 20 + static_cast<float>(i % 12) * 100.37f, y = 30 + static_cast<float>(row) * 600.13f;
      painter.Picture(coin, {}, {{x, y}, {x + 20, y + 20}});
    }
    const float side = frame % 2 ? 84 : 80;  // the largest shape, so the batch's finest scale is its own
    painter.Picture(coin, {}, {{600, 300}, {600 + side, 300 + side}});
  });
  EXPECT_TRUE(game.UnexpectedErrors().empty()) << Join(game.UnexpectedErrors(), " | ");
  EXPECT_LT(repainted, 0.03f);
}

// A software renderer fills a square of plain colours alone by a fast path of its own, which blends a little otherwise
// than where a part's scissor cuts the shapes in it, so the game turns that path off: bands of sky under a veil that
// dims the screen, and a square that moves where a part's edge would cut the bands.
TEST(Repaint, PlainColoursCutByAPartMatchTheWholeFrame) {
  EmptyGame game{Display::Offscreen};
  Graphics::Capture();
  std::vector<Vertex> sky;
  std::vector<int> bands;
  for (int i = 0; i < 40; ++i) {
    const auto x = static_cast<float>(i * 32);
    const int first = Count(sky);
    for (const Vec2 corner : {Vec2{x, 432}, {x + 32, 432}, {x + 32, 516}, {x, 516}}) {
      sky.push_back({corner, {}, corner.y < 500 ? Color{0.69f, 0.89f, 0.95f} : Color{0.55f, 0.83f, 0.94f}});
    }
    bands.insert(bands.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  }
  Painter painter;
  painter.SetChecked(true);
  for (int frame = 0; frame < 6; ++frame) {
    painter.Begin(nullptr, kScreen, Color{0.1f, 0.29f, 0.48f});
    painter.Triangles(nullptr, sky, bands, {}, {}, Blend::Opaque);
    painter.Fill({}, {{-1333, -1333}, {2613, 2053}}, {0.07f, 0.19f, 0.36f, 0.8f});
    const float x = 300 + static_cast<float>(frame % 2) * 5;
    painter.Fill({}, {{x, 470}, {x + 10, 480}}, {1, 0, 0});
    painter.Finish(true, frame == 0 ? 0 : 1);
  }
  EXPECT_TRUE(game.UnexpectedErrors().empty()) << Join(game.UnexpectedErrors(), " | ");
}

}  // namespace
}  // namespace engine
