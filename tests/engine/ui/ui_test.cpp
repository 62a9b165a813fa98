#include "engine/ui/ui.h"

#include "engine/content/assets.h"
#include "engine/core/paths.h"
#include "engine/input/screen.h"
#include "engine/render/font.h"
#include "engine/render/graphics.h"
#include "engine/scene/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "support/test_game.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// One canvas unit is one pixel, and points count from the middle of the screen.
class UiTest : public testing::Test {
 protected:
  static constexpr Vec2 kMiddle{960, 540};

  explicit UiTest(Display display = Display::None) : game({.scene = "", .display = display, .size = "1920x1080"}) {}

  void Show(const std::string& children) { Watch(Spawn("use: ui/canvas\nchildren:" + children)); }
  void Watch(const Ref<Object>& top) {
    for (const Ref<Button>& button : top->GetAllInTree<Button>(Include::Inactive)) {
      const std::string name = button->Owner().Name();
      if (name.starts_with("Pedal")) {
        button->onPress.Add([this, name] { events.push_back(name + " down"); });
        button->onRelease.Add([this, name] { events.push_back(name + " up"); });
      } else {
        button->onClick.Add([this, name] { events.push_back(name); });
      }
    }
    game.RunFrames();
  }
  std::vector<std::string> Events() {
    game.RunFrames(3);
    return std::exchange(events, {});
  }

  static Object& Named(std::string_view name) { return *Object::Find(name); }
  static Vec2 Place(std::string_view name) { return Named(name).WorldRect().Center() - kMiddle; }

  void Tap(Vec2 point) {
    Input::FeedTouchDown(0, kMiddle + point);
    Input::FeedTouchUp(0, kMiddle + point);
    game.RunFrames(3);
  }
  void Strike(Key key) {
    Input::FeedKey(key, true);
    Input::FeedKey(key, false);
    game.RunFrames(3);
  }
  void Drag(Vec2 from, Vec2 to) {
    Input::FeedTouchDown(0, kMiddle + from);
    for (float step = 0; step <= 10; ++step) {
      Input::FeedTouchMove(0, kMiddle + Lerp(from, to, step / 10));
      game.RunFrames();
    }
    Input::FeedTouchUp(0, kMiddle + to);
    game.RunFrames();
  }

  std::vector<std::string> events;
  TestGame game;
};

TEST_F(UiTest, TheReferenceAlwaysFitsTheScreen) {
  Show(" [{name: Corner, anchor: top-right, size: 100}]");
  for (const auto& [screen, canvas] : {std::pair<Vec2, Vec2>{{1200, 540}, {2400, 1080}}, {{960, 720}, {1920, 1440}}}) {
    Screen::SetSize(screen);
    game.RunFrames();
    EXPECT_EQ(Named("canvas").Size(), canvas);
    EXPECT_EQ(Named("Corner").WorldRect(), (Rect{screen - Vec2{50, 50}, screen}));
  }
}

TEST_F(UiTest, TapsRespectMasksGroupsOrdersAndPadding) {
  Show(R"(
    - {size: 200, at: [-600, 0], Mask: {}, children: [{name: Masked, size: [600, 200], Button: {}}]}
    - {Canvas: {order: 1}, children: [{name: Raised, size: 120, Button: {}}]}
    - {name: Under, size: 300, Button: {}}
    - {Group: {blocks: false}, children: [{anchor: fill, margin: -900, Image: {}}]}
    - {Group: {interactable: false}, children: [{name: Numb, size: 120, at: [0, 150], Button: {}}]}
    - {name: Left, size: 60, at: [600, 0], Button: {}}
    - {name: Right, size: 60, at: [660, 0], Button: {}})");
  const std::pair<Vec2, std::vector<std::string>> cases[] = {
      {{-600, 0}, {"Masked"}}, {{-800, 0}, {}},      {{0, 0}, {"Raised"}},  {{100, 0}, {"Under"}},
      {{0, 120}, {}},          {{625, 0}, {"Left"}}, {{705, 0}, {"Right"}}, {{730, 0}, {}}};
  for (const auto& [point, expected] : cases) {
    Tap(point);
    EXPECT_EQ(Events(), expected) << point.x << ", " << point.y;
  }
}

TEST_F(UiTest, APopupKeepsTapsAndKeysFromWhatItCovers) {
  Show(R"(
    - {name: Back, use: ui/button, with: {label: BACK, keys: [Escape]}, at: [-750, 400]}
    - {name: Popup, use: ui/popup, with: {title: HELLO, close: hide(Popup)}})");
  EXPECT_FALSE(Ui::TapPoint(Named("Back")));
  Tap({-750, 400});
  EXPECT_THAT(Events(), IsEmpty());
  Strike(Key::Escape);
  EXPECT_THAT(Events(), ElementsAre("Close"));
  Strike(Key::Escape);
  EXPECT_THAT(Events(), ElementsAre("Back"));
  EXPECT_THAT(Ui::VisibleTexts(), ElementsAre(testing::Field(&Ui::ShownText::text, "BACK")));
}

TEST_F(UiTest, PedalsAreHeldUntilTheirLastFingerOrKeyLetsGo) {
  Show(R"(
    - {name: PedalA, size: 200, at: [-600, 0], Button: {}}
    - {name: PedalB, size: 200, at: [600, 0], Button: {keys: [Right]}})");
  Input::FeedTouchDown(1, kMiddle + Vec2{-600, 0});
  Input::FeedTouchDown(2, kMiddle + Vec2{600, 0});
  Input::FeedKey(Key::Right, true);
  Input::FeedTouchMove(1, kMiddle);
  Input::FeedTouchUp(2, kMiddle);
  EXPECT_THAT(Events(), ElementsAre("PedalA down", "PedalB down"));

  Object& pedal = Named("PedalB");
  pedal.SetActive(false);
  EXPECT_THAT(Events(), ElementsAre("PedalB up"));
  pedal.SetActive(true);
  EXPECT_THAT(Events(), ElementsAre("PedalB down"));
  Runtime::SetFocus(false);
  EXPECT_THAT(Events(), ElementsAre("PedalA up", "PedalB up"));
}

TEST_F(UiTest, NestedLayoutsFollowTheirContentWithinAFrame) {
  Show(R"(
    - name: List
      size: [400, 0]
      Column: {spacing: 10, padding: 20, stretch: true, fit: height}
      children:
        - {name: Prose, Text: {text: word, style: body, wrap: true}}
        - {name: Extra, size: [0, 100]}
        - name: Line
          Row: {fit: height}
          children: [{size: 60}, {name: Rest, size: 10, LayoutItem: {grow: 1}}]
        - name: Cells
          Grid: {cell: 100, spacing: 20, fit: height, align: left}
          children: [{repeat: {count: 4}, name: Cell$i}])");
  EXPECT_FLOAT_EQ(Named("List").Size().y, 40 + 36 + 100 + 60 + 220 + 30);
  EXPECT_FLOAT_EQ(Named("Rest").Size().x, 300);

  Named("Extra").SetActive(false);
  Named("Prose").Get<Text>()->SetText("so many words that they need a second line");
  game.RunFrames();
  EXPECT_FLOAT_EQ(Named("List").Size().y, 40 + 72 + 60 + 220 + 20);
  EXPECT_EQ(Place("Cell3"), (Vec2{-130, -136}));
}

// Rows that slide in, each a little later, come to rest where their column puts them, also when one goes.
TEST_F(UiTest, EntrancesComeToRestWhereTheirLayoutPlacesThem) {
  Show(R"(
    - name: List
      size: [400, 0]
      Column: {spacing: 10, stretch: true, fit: height}
      children:
        - repeat: {count: 3, index: n}
          name: Row$n
          size: [0, 50]
          Entrance: {offset: [90, 0], delay: $(n * 0.1), seconds: 0.2})");
  game.Wait(1);
  EXPECT_EQ(Place("Row0"), (Vec2{0, 60}));
  EXPECT_EQ(Place("Row1"), (Vec2{0, 0}));
  EXPECT_EQ(Place("Row2"), (Vec2{0, -60}));

  Object& row1 = Named("Row1");
  row1.SetActive(false);
  row1.SetActive(true);
  Named("Row0").SetActive(false);
  game.Wait(1);
  EXPECT_EQ(Place("Row1"), (Vec2{0, 30}));
  EXPECT_EQ(Place("Row2"), (Vec2{0, -30}));
}

TEST_F(UiTest, LongTextsStayInsideTheirBoxAndTheirButton) {
  Show(R"(
    - {name: Boxed, size: [200, 50], Text: {text: CONGRATULATIONS, style: button}}
    - {name: Buy, use: ui/button, with: {label: CONGRATULATIONS, icon: art/icons/coin}})");
  EXPECT_LE(Named("Boxed").Get<Text>()->TextSize().x, 200);
  EXPECT_LT(Named("Label").WorldRect().max.x, Named("Buy").WorldRect().max.x);
  EXPECT_GT(Named("Icon").WorldRect().min.x, Named("Buy").WorldRect().min.x);
}

constexpr char kList[] = R"(
    - size: 400
      children:
        - name: List
          use: ui/scroll_list
          with: {spacing: 0}
          children:
            - {repeat: {count: 10}, name: Item$i, size: [400, 200], Button: {}})";

TEST_F(UiTest, ADragScrollsInsteadOfClickingThenGlidesAndSpringsBack) {
  Show(kList);
  const Ref<ScrollView> view = Named("List").Get<ScrollView>();
  Drag({0, -100}, {0, 0});
  const float released = view->VerticalPosition();
  EXPECT_LT(released, 0.97f);
  game.Wait(4);
  EXPECT_LT(view->VerticalPosition(), released - 0.1f);
  EXPECT_EQ(view->Velocity(), Vec2{});

  view->SetVerticalPosition(1);
  Drag({0, 150}, {0, -150});
  EXPECT_GT(view->VerticalPosition(), 1);
  game.Wait(2);
  EXPECT_FLOAT_EQ(view->VerticalPosition(), 1);
  EXPECT_THAT(Events(), IsEmpty());

  Input::FeedWheel({0, -2});
  game.Wait(1);
  EXPECT_NEAR(view->Content().AnchoredPosition().y, 320, 2);
  Tap({0, 0});
  EXPECT_THAT(Events(), ElementsAre("Item2"));
}

TEST_F(UiTest, APositionSetBeforeTheFirstLayoutHoldsAndLayoutRaisesNoNotice) {
  const Ref<ScrollView> view = Spawn(std::string("use: ui/canvas\nchildren:") + kList)->GetInTree<ScrollView>();
  std::vector<float> notices;
  view->onChange.Add([&](Vec2 position) { notices.push_back(position.y); });
  view->SetVerticalPosition(0);
  game.RunFrames(3);
  EXPECT_EQ(Place("Item9"), (Vec2{0, -100}));
  Named("Item0").SetActive(false);
  game.Wait(1);
  EXPECT_EQ(Place("Item9"), (Vec2{0, -100}));
  EXPECT_THAT(notices, ElementsAre(0));
}

TEST_F(UiTest, ACarouselWithoutViewportWidthSharesDragsWithTheListInside) {
  Show(R"(
    - name: Carousel
      anchor: fill
      ScrollView: {content: Strip, horizontal: true, vertical: false, inertia: 0}
      children:
        - children:
            - name: Strip
              anchor: left
              size: [2800, 400]
              children:
                - {name: Inner, anchor: [0, 0.5], at: [700, 0], size: 400, ScrollView: Page, children: [{name: Page, size: [400, 900]}]})");
  const Ref<ScrollView> carousel = Named("Carousel").Get<ScrollView>();
  carousel->SetHorizontalPosition(0.25f);
  EXPECT_FLOAT_EQ(Named("Strip").LocalPosition().x, -700);
  Drag({0, 0}, {30, 200});
  EXPECT_FLOAT_EQ(Named("Strip").LocalPosition().x, -700);
  EXPECT_GT(Named("Page").LocalPosition().y, 100);
  game.Wait(3);
  Drag({0, 0}, {-300, 30});
  EXPECT_NEAR(Named("Strip").LocalPosition().x, -1000, 20);
}

class PaintTest : public UiTest {
 protected:
  PaintTest() : UiTest(Display::Offscreen) {}

  // Checked, paints a panel of `children` for `frames` frames after three that stand still, with `change` called
  // before each, and returns whether the frames `first` and `second` of them differ, so that the check had something
  // to find.
  bool ChangedEveryFrame(const std::string& children, int frames, std::pair<int, int> compared,
                         const std::function<void(int)>& change) {
    Graphics::SetMode(Graphics::Mode::EveryFrame);
    Graphics::SetChecked(true);
    Show("\n  - {name: Panel, size: [900, 700], Image: {sprite: art/ui/panel}, children: [" + children + "]}");
    game.RunFrames(3);
    std::vector<Bitmap> shots;
    for (int frame = 0; frame < frames; ++frame) {
      change(frame);
      game.RunFrames();
      if (frame == compared.first || frame == compared.second) shots.push_back(Graphics::Capture());
    }
    return !std::equal(shots[0].Row(0), shots[0].Row(shots[0].Height()), shots[1].Row(0));
  }
};

// Rays painted as their spokes alone look as the whole picture does, a shade apart at most, and fill far less.
TEST_F(PaintTest, SpokedPicturesLookTheSameAndFillLess) {
  Graphics::SetMode(Graphics::Mode::EveryFrame);
  const auto paint = [&](const std::string& spokes) {
    const Ref<Object> top = Spawn(
        "use: ui/canvas\nchildren: [{rotation: 7, size: 1000, Image: {sprite: art/ui/rays, "
        "color: white/0.3" +
        spokes + "}}]");
    game.RunFrames();
    const float fill = Graphics::Stats().fill;
    Bitmap shot = Graphics::Capture();
    top->Destroy();
    game.RunFrames();
    return std::pair(std::move(shot), fill);
  };
  const auto [whole, wholeFill] = paint("");
  const auto [spoked, spokedFill] = paint(", spokes: 12");
  EXPECT_LT(spokedFill, wholeFill * 0.75f);
  float most = 0;
  for (int y = 0; y < whole.Height(); y += 2) {
    for (int x = 0; x < whole.Width(); x += 2) {
      const Color a = whole.Pixel(x, y);
      const Color b = spoked.Pixel(x, y);
      most = std::max({most, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    }
  }
  EXPECT_LE(most, 1.5f / 255);
}

// What lies under a resting mouse is found as the frame is painted, and answers as HitAt did then.
TEST_F(PaintTest, TheHitUnderAMouseIsAsTheLastFrameShowedIt) {
  Graphics::SetMode(Graphics::Mode::EveryFrame);
  Show(R"(
    - {size: 200, at: [-600, 0], Mask: {}, children: [{name: Masked, size: [600, 200], Button: {}}]}
    - {Canvas: {order: 1}, children: [{name: Raised, size: 120, Button: {}}]}
    - {name: Under, size: 300, Button: {}}
    - {Group: {interactable: false}, children: [{name: Numb, size: 120, at: [0, 150], Button: {}}]}
    - {name: Left, size: 60, at: [600, 0], Button: {}}
    - {name: Right, size: 60, at: [660, 0], Button: {}})");
  const auto shown = [&](Vec2 point) {
    Input::FeedTouchMove(Input::kMouse, kMiddle + point);
    game.RunFrames(2);
    const Ui::Hit hit = Ui::HitAsShown(kMiddle + point), walked = Ui::HitAt(kMiddle + point);
    EXPECT_EQ(hit.object, walked.object) << point.x << ", " << point.y;
    EXPECT_EQ(hit.control, walked.control) << point.x << ", " << point.y;
    EXPECT_EQ(hit.interactable, walked.interactable) << point.x << ", " << point.y;
    return hit;
  };
  for (const Vec2 point : {Vec2{-600, 0}, {-800, 0}, {0, 0}, {100, 0}, {0, 150}, {625, 0}, {705, 0}, {730, 0}}) {
    shown(point);
  }
  // Until the next frame is painted, it is what the screen shows: not what has moved or gone since.
  EXPECT_EQ(shown({0, 0}).object, &Named("Raised"));
  Named("Raised").SetLocalPosition({400, 0});
  EXPECT_EQ(Ui::HitAsShown(kMiddle).object, &Named("Raised"));
  Named("Under").Destroy();
  EXPECT_EQ(Ui::HitAt(kMiddle + Vec2{100, 0}).object, nullptr);
  EXPECT_EQ(Ui::HitAsShown(kMiddle + Vec2{100, 0}).object, nullptr);
  game.RunFrames();
  EXPECT_EQ(Ui::HitAsShown(kMiddle).object, nullptr);
}

// What stands still is painted from the last frame's tape. Whatever changes a branch has it painted afresh: the check
// paints each frame both ways, and logs an error where they differ.
TEST_F(PaintTest, KeptBranchesPaintAsAfreshWhateverChanges) {
  Graphics::SetMode(Graphics::Mode::EveryFrame);
  Graphics::SetChecked(true);
  Show(R"(
    - {name: Panel, size: [900, 700], Image: {sprite: art/ui/panel}, children: [
        {name: Title, at: [0, 250], Text: {text: HELLO, style: title}},
        {name: Icon, size: 100, at: [260, 0], Image: {sprite: art/ui/circle, color: cherry, fill: right}},
        {name: Faded, anchor: fill, Group: {}, children: [{name: Dot, size: 60, at: [250, 0], Image: {}}]},
        {name: Go, use: ui/button, with: {label: GO}, at: [0, -220]}]})");
  const auto image = [](std::string_view name) { return Named(name).Get<Image>(); };
  const Ref<Object> dot = &Named("Dot");
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"colour",
       [&] {
         image("Icon")->SetColor({0, 0, 1});
       }},
      {"text", [] { Named("Title").Get<Text>()->SetText("GOOD BYE"); }},
      {"picture", [&] { image("Icon")->SetSprite(Assets::Load<Sprite>("art/ui/disc")); }},
      {"fill", [&] { image("Icon")->SetFillAmount(0.5f); }},
      {"group", [] { Named("Faded").Get<Group>()->SetAlpha(0.3f); }},
      {"place above",
       [] {
         Named("Panel").SetLocalPosition({40, 30});
       }},
      {"size",
       [] {
         Named("Icon").SetSize({160, 120});
       }},
      {"hidden", [&] { dot->SetActive(false); }},
      {"shown", [&] { dot->SetActive(true); }},
      {"order", [] { Named("Icon").BringToFront(); }},
      {"added", [] { Spawn("{name: Added, size: 80, at: [300, 200], Image: {color: clover}}", &Named("Panel")); }},
      {"gone", [] { Named("Title").Destroy(); }},
      {"hover", [] { Named("Go").GetInTree<Button>()->Hover(true); }},
      {"screen",
       [] {
         Screen::SetSize({1600, 1080});
       }},
  };
  for (const auto& [name, change] : changes) {
    game.RunFrames(3);
    const Bitmap before = Graphics::Capture();
    // A capture paints afresh: the change comes after frames that keep the batches of the last.
    game.RunFrames(2);
    change();
    game.RunFrames(3);
    const Bitmap after = Graphics::Capture();
    // Each change shows, so that the check had something to find.
    EXPECT_FALSE(after.Width() == before.Width() &&
                 std::equal(before.Row(0), before.Row(before.Height()), after.Row(0)))
        << name;
  }
}

// Like a badge that pulses on a menu: a branch that changes every frame, in place or with more or fewer shapes than
// the frame before, among branches that stand still, which the take of the frame before last holds already.
TEST_F(PaintTest, ABranchThatChangesEveryFramePaintsAsAfresh) {
  EXPECT_TRUE(
      ChangedEveryFrame(R"(
      {name: Title, at: [0, 250], Text: {text: HELLO, style: title}},
      {name: Icon, size: 100, at: [260, 0], Image: {sprite: art/ui/circle, color: cherry}},
      {name: Go, use: ui/button, with: {label: GO}, at: [0, -220]})",
                        12, {6, 7}, [](int frame) {
                          Named("Icon").Get<Image>()->SetColor(frame % 2 == 0 ? Color{0, 0, 1} : Color{1, 0, 0});
                          if (frame >= 6) Named("Title").Get<Text>()->SetText(frame % 3 == 0 ? "HI" : "HELLO");
                        }));
}

// Like the glow under the flag of the next level, the badge on the daily rewards' button and the rays that turn behind
// a car: pictures that move by themselves are written over in their batches each frame, and what follows them is not
// batched again. The rays are painted as spokes, one mesh each, the first beginning a batch that the rest join, and
// smaller rays that stand still join it too. The glow began a batch below a flag and a title, which a smaller glow
// that stands still joins; the badge is painted in pieces, the last of which joins the batch that the first began and
// grows its footprint, with a letter of its own above.
TEST_F(PaintTest, PulsingPicturesPaintAsAfreshWrittenOverInTheirBatches) {
  EXPECT_TRUE(ChangedEveryFrame(R"(
      {use: ui/rays, size: 420, at: [-200, -40]},
      {size: 160, at: [130, -170], Image: {sprite: art/ui/rays, color: white/0.3, spokes: 12}},
      {use: ui/icon, with: {sprite: art/ui/glow, color: sun/0.6}, size: 300, Motion: {pulse: 0.08, period: 1.2}},
      {use: ui/icon, with: {sprite: art/icons/flag}, size: 150, rotation: -8},
      {name: Title, at: [0, 40], Text: {text: HELLO, style: title}},
      {use: ui/icon, with: {sprite: art/ui/glow, color: sun/0.6}, size: 100, at: [330, 60]},
      {use: ui/icon_button, with: {icon: art/icons/gift, label: DAILY, color: sun, size: [140, 128], textSize: 22},
       at: [-300, 200], children: [{use: ui/badge, Motion: {pulse: 0.12, period: 0.8}}]},
      {name: Go, use: ui/button, with: {label: GO}, at: [0, -220]})",
                                20, {5, 15}, [](int) {}));
}

// Letters drawn at ever new sizes fill their page, which is then cleared in the middle of a frame: what was painted
// before the clear has its letters elsewhere on the new page, and the letters that stand still are stamped again.
TEST_F(PaintTest, LettersStayWhenTheirPageIsClearedInAFrame) {
  Graphics::SetMode(Graphics::Mode::EveryFrame);
  Graphics::SetChecked(true);
  Show(R"(
    - {name: Still, at: [0, 250], Text: {text: HELLO, style: title}}
    - {name: Growing, at: [0, -150], Text: {text: WORLD, style: title}})");
  game.RunFrames(3);
  const Bitmap before = Graphics::Capture();
  const int edition = Font::PageEdition();
  const Ref<Text> growing = Named("Growing").Get<Text>();
  Named("Growing").SetScale(12);
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (size_t frame = 0; frame < 100 && Font::PageEdition() == edition; ++frame) {
    growing->SetText(letters.substr(frame * 2 % (letters.size() - 1), 2));
    game.RunFrames();
  }
  ASSERT_NE(Font::PageEdition(), edition);
  growing->SetText("WORLD");
  Named("Growing").SetScale(1);
  game.RunFrames(3);
  const Bitmap after = Graphics::Capture();
  EXPECT_TRUE(std::equal(before.Row(0), before.Row(before.Height()), after.Row(0)));
}

// A frame in which nothing changes is not drawn at all, and one in which anything does, is: checked, each frame taken
// for unchanged is drawn all the same, and must ask for what the frame before it did.
TEST_F(PaintTest, AFrameInWhichNothingChangesIsNotDrawn) {
  Graphics::SetMode(Graphics::Mode::EveryFrame);
  Show(R"(
    - {name: Panel, size: [900, 700], Image: {sprite: art/ui/panel}, children: [
        {name: Title, at: [0, 250], Text: {text: HELLO, style: title}}]})");
  const auto drawn = [&] {
    game.RunFrames(1);
    return Graphics::Stats().drawCalls > 0;
  };
  for (const bool checked : {false, true}) {
    Graphics::SetChecked(checked);
    game.RunFrames(3);
    EXPECT_EQ(drawn(), checked);
    Named("Title").Get<Text>()->SetText(checked ? "AGAIN" : "GOOD BYE");
    EXPECT_TRUE(drawn());
    game.RunFrames(2);
    Input::FeedTouchMove(Input::kMouse, {300, 200});
    EXPECT_TRUE(drawn());
    game.RunFrames(2);
    Screen::SetSize({1600, 1080});
    EXPECT_TRUE(drawn());
    game.RunFrames(2);
    const Bitmap before = Graphics::Capture();
    EXPECT_TRUE(drawn()) << "after a capture";
    EXPECT_EQ(drawn(), checked);
  }
}

class KitTest : public UiTest {
 protected:
  KitTest() : UiTest(Display::Offscreen) {
    const Node sheet = Node::ParseFile(Paths::Program() / "fixtures/kit.yaml");
    Watch(Blueprint::Place(Blueprint::From(Substitute(sheet, {}))->Build(), {}));
  }
};

TEST_F(KitTest, FieldsTakeInput) {
  const Ref<InputField> field = Named("Input").Get<InputField>();
  field->SetText("old");
  Tap(Place("Input"));
  Input::FeedText("Zoëx");
  Strike(Key::Backspace);
  Strike(Key::Home);
  Input::FeedText("Я😀😀");
  game.RunFrames(3);
  EXPECT_EQ(field->GetText(), "Я😀Zoë");
  // Ctrl+A as a window may report it: Control already lifted in the frame in which A goes down.
  Input::FeedKey(Key::Control, true);
  game.RunFrames(1);
  Input::FeedKey(Key::A, true, true);
  Input::FeedKey(Key::Control, false);
  Input::FeedKey(Key::A, false);
  game.RunFrames(3);
  Input::FeedText("Ana");
  game.RunFrames(3);
  EXPECT_EQ(field->GetText(), "Ana");

  Drag(Place("Slider"), Place("Slider") + Vec2{88, 100});
  EXPECT_EQ(Named("Slider").Get<Slider>()->Value(), 75);

  Tap(Place("Dropdown"));
  if (const char* file = std::getenv("GRAVELO_KIT_SHOT")) game.Shot(file);
  Tap(Place("Option1"));
  EXPECT_EQ(Named("Dropdown").Get<Dropdown>()->Value(), 1);
  EXPECT_FALSE(Object::Find("Option1"));
}

}  // namespace
}  // namespace engine
