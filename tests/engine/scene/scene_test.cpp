/*
 * Plays a whole game frame by frame and checks in what order objects, routines, scenes and tweens
 * are served. Probe components, routines and end callbacks append short texts to one shared list,
 * `calls`, and each test compares that list with the order it expects. Taking the list also
 * empties it, so an expectation covers just what happened since the last take; where a test reads
 * `calls` directly, the entries add up. Much work is put off until a later point of a frame, which
 * is why tests run frames between an act and its check.
 */
#include <functional>

#include "engine/content/schema.h"
#include "engine/content/template.h"
#include "engine/scene/scenes.h"
#include "engine/scene/tween.h"
#include "support/test_game.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

std::vector<std::string> calls;
std::vector<std::string> TakeCalls() { return std::exchange(calls, {}); }

// Notes its callbacks, and does what `atCreation` names.
class Probe : public Component {
 public:
  // `Probe: hide` in a scene sets this field, while `Probe: {}` leaves it empty, which matches no
  // case in OnCreate.
  static void Describe(Schema<Probe>& schema) { schema.Optional("atCreation", &Probe::atCreation); }

 private:
  void Note(std::string_view call) { calls.push_back(Format("{} {}", Owner().Name(), call)); }
  // The note comes before the act, so that a creation is listed even when the probe then throws.
  void OnCreate() override {
    Note("create");
    if (atCreation == "hide") Owner().SetActive(false);
    if (atCreation == "destroy") Owner().Destroy();
    if (atCreation == "keep") Owner().KeepAcrossScenes();
    if (atCreation == "load") Scenes::Load("Second");
    if (atCreation == "throw") throw Error("probe failed");
  }
  void OnEnable() override { Note("enable"); }
  // The new object's probe has no `atCreation` of its own, so breeding ends after one generation.
  void OnFirstFrame() override {
    Note("first");
    if (atCreation == "breed") Object::Create("Young")->Add<Probe>();
  }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }

  std::string atCreation;
};
ENGINE_COMPONENT(Probe);

class FrameProbe : public Component {
  void OnPhysicsStep() override { calls.push_back(Format("step {}", Time::Delta())); }
  void OnFrame() override { calls.push_back("frame"); }
  void OnAfterFrame() override { calls.push_back("after"); }
};

// Both parameters are values because the coroutine outlives the call that starts it: a reference
// to a temporary text would dangle once the wait is over.
Routine Note(Pause wait, std::string text) {
  co_await wait;
  calls.push_back(text);
}

TEST(LifeCycle, CreatesParentsFirstAndInactiveObjectsWhenActivated) {
  EmptyGame game;
  const Ref<Object> a = Spawn(
      "{name: A, Probe: breed, children: [{name: B, Probe: {}}, {name: C, active: false, Probe: {}},"
      " {name: D, Probe: {enabled: false}}]}");
  // C is inactive and gets no call at all. D's object is active but its component is disabled, so
  // it is created and not enabled.
  EXPECT_THAT(TakeCalls(), ElementsAre("A create", "A enable", "B create", "B enable", "D create"));
  game.RunFrames();
  // Young is born during A's first frame and still has its own first frame in the same one, after
  // B. D stays silent, as it is disabled.
  EXPECT_THAT(TakeCalls(), ElementsAre("A first", "Young create", "Young enable", "B first", "Young first"));

  a->FindChild("C")->SetActive(true);
  // Destroying takes B out of its parent at once, so the count falls from 3 to 2, but its disable
  // and destroy calls come only while the next frame runs, after C's first.
  a->FindChild("B")->Destroy();
  EXPECT_THAT(TakeCalls(), ElementsAre("C create", "C enable"));
  EXPECT_EQ(a->ChildCount(), 2);
  game.RunFrames();
  EXPECT_THAT(TakeCalls(), ElementsAre("C first", "B disable", "B destroy"));
}

TEST(LifeCycle, AnObjectMayHideDestroyOrFailItselfAtCreation) {
  EmptyGame game;
  const Ref<Object> root = Spawn(
      "children: [{name: A, Probe: hide, children: [{name: Never, Probe: {}}]}, {name: B, Probe: destroy},"
      " {name: C, Probe: throw}]");
  root->Child(0)->Destroy();
  game.RunFrames();
  // Never is missing because A hides itself before its children are created. A and B were not
  // enabled, so they are destroyed without a disable call. C's exception is reported and does not
  // keep it from running. B goes before A because it asked first, at creation.
  EXPECT_THAT(TakeCalls(),
              ElementsAre("A create", "B create", "C create", "C enable", "C first", "B destroy", "A destroy"));
  EXPECT_TRUE(game.ExpectError("probe failed"));
}

TEST(LifeCycle, AFrameRunsInTheStatedOrder) {
  EmptyGame game;
  game.RunFrames();
  const Ref<FrameProbe> probe = Object::Create("A")->Add<FrameProbe>();
  // The routines start in the reverse of the order expected below, which shows that their waits
  // decide when they resume, not their start.
  probe->StartRoutine(Note(EndOfFrame(), "end routine"));
  probe->StartRoutine(Note(NextFrame(), "routine"));
  probe->StartRoutine(Note(NextPhysicsStep(), "step routine"));
  game.RunFrames();
  EXPECT_THAT(TakeCalls(), ElementsAre("step 0.02", "step routine", "frame", "routine", "after", "end routine"));
  game.Wait(1);
  // One second holds 1 / 0.02 = 50 steps. The count relies on the take above having emptied the
  // list.
  EXPECT_EQ(std::ranges::count(calls, "step 0.02"), 50);
}

// Notes its frames by its object's name, and does what it is told to in the next one.
class Switcher : public Component {
 public:
  std::function<void()> next;

 private:
  void OnFrame() override {
    calls.push_back(Owner().Name());
    // The function is taken out before it is called, so it runs once and could set a new `next`
    // itself.
    if (next) std::exchange(next, {})();
  }
};

// A frame's calls reach the running components in the order they came, as a call before them switches them on or off.
TEST(LifeCycle, ACallSwitchingOthersOnOrOffCountsInTheSameFrame) {
  EmptyGame game;
  game.RunFrames();
  const Ref<Switcher> a = Object::Create("A")->Add<Switcher>();
  std::vector<Ref<Object>> hidden;
  // These twenty stand between A and B in the order of calls, so switching them off leaves a long
  // gap that later calls must pass over correctly.
  for (int i = 0; i < 20; ++i) hidden.push_back(&Object::Create("Hidden")->Add<Switcher>()->Owner());
  const Ref<Switcher> b = Object::Create("B")->Add<Switcher>();
  const Ref<Switcher> c = Object::Create("C")->Add<Switcher>();
  game.RunFrames();
  for (const Ref<Object>& object : hidden) object->SetActive(false);
  c->SetEnabled(false);
  TakeCalls();
  game.RunFrames();
  EXPECT_THAT(TakeCalls(), ElementsAre("A", "B"));
  // A is called first, so its change counts for B and C in that very frame: B is skipped and C,
  // off until now, is called.
  a->next = [&] {
    b->SetEnabled(false);
    c->SetEnabled(true);
  };
  game.RunFrames();
  EXPECT_THAT(TakeCalls(), ElementsAre("A", "C"));
  game.RunFrames();
  EXPECT_THAT(TakeCalls(), ElementsAre("A", "C"));
  b->SetEnabled(true);
  // A component switched on again returns to its old place, between A and B, instead of joining
  // the end.
  hidden[5]->SetActive(true);
  game.RunFrames();
  EXPECT_THAT(TakeCalls(), ElementsAre("A", "Hidden", "B", "C"));
  c->Owner().Destroy();
  game.RunFrames();
  EXPECT_THAT(TakeCalls(), ElementsAre("A", "Hidden", "B"));
}

TEST(Scenes, TheOldSceneGoesWhollyBeforeTheNewOneComes) {
  EmptyGame game;
  const auto offer = [](const std::string& name, const std::string& yaml) {
    // The text is captured by copy, since the maker may run after `offer` has returned and its
    // argument is gone.
    Assets::Offer("scenes/" + name, [yaml] { return std::make_unique<Template>(Node::Parse(yaml)); });
  };
  offer("First", "children: [{name: Kept, Probe: keep}, {name: Old, Probe: load}]");
  offer("Second", "children: [{name: New, Probe: {}}]");
  offer("Broken", "children: [{Nonsense: {}}]");
  Scenes::Load("First");
  game.RunFrames();
  // Drops the notes of First's creation. Old has asked for Second by then, yet both objects still
  // get their first frame before the scene changes.
  calls.clear();
  Scenes::OnLoaded.Add([](const std::string& name) { calls.push_back("loaded " + name); });
  game.RunFrames(2);
  EXPECT_THAT(TakeCalls(), ElementsAre("Kept first", "Old first", "Old disable", "Old destroy", "New create",
                                       "New enable", "loaded Second", "New first"));

  // A scene that cannot be built leaves the current one standing: both the object of Second and
  // the one kept from First are still found.
  Scenes::Load("Broken");
  game.RunFrames();
  EXPECT_TRUE(game.ExpectError("Nonsense"));
  EXPECT_TRUE(Object::Find("New") && Object::Find("Kept"));
}

TEST(Routines, FollowTheirClockAndEndWithTheirObject) {
  EmptyGame game;
  const auto runner = [] { return Object::Create("Runner")->Add<Component>(); };
  // Three ways to stop a component: a disabled one keeps its routines, while hiding or destroying
  // the object ends them. Showing the hidden one again does not bring its routine back.
  const Ref<Component> disabled = runner(), hidden = runner(), destroyed = runner();
  disabled->StartRoutine(Note(Seconds(0.5f), "game"));
  disabled->StartRoutine(Note(RealSeconds(0.5f), "real"));
  hidden->StartRoutine(Note(NextFrame(), "hidden"));
  const RoutineHandle handle = destroyed->StartRoutine(Note(NextFrame(), "destroyed"));
  disabled->SetEnabled(false);
  hidden->Owner().SetActive(false);
  hidden->Owner().SetActive(true);
  destroyed->Owner().Destroy();
  EXPECT_FALSE(handle);

  Time::SetScale(0);
  // Half a second is 30 frames, so after 29 nothing has come and the next brings "real". The
  // game's clock stands still at scale 0, so "game" needs another half second once the scale is 1.
  game.RunFrames(29);
  EXPECT_THAT(calls, IsEmpty());
  game.RunFrames();
  EXPECT_THAT(calls, ElementsAre("real"));
  Time::SetScale(1);
  game.Wait(0.5);
  EXPECT_THAT(calls, ElementsAre("real", "game"));
}

Routine Fail() {
  co_await NextFrame();
  throw Error("inner failure");
}

Routine CallAndStop(Component* owner) {
  co_await Note(NextFrame(), "inner");
  // Stopping does not cut off the running code: it goes on to its next wait and never resumes from
  // there. The routine started below comes after the stop and so is not ended by it.
  owner->StopAllRoutines();
  calls.push_back("stopped");
  // The lambda must capture nothing, as it is gone after this statement while its coroutine lives
  // on. Fail's exception passes through the `co_await` and ends this routine before its note.
  owner->StartRoutine([]() -> Routine {
    co_await Fail();
    calls.push_back("past the failure");
  }());
  co_await Note(NextFrame(), "past the stop");
}

TEST(Routines, NestStopThemselvesAndFailAlone) {
  EmptyGame game;
  const Ref<Component> owner = Object::Create("Runner")->Add<Component>();
  owner->StartRoutine(CallAndStop(owner.OrNull()));
  game.RunFrames(5);
  EXPECT_THAT(calls, ElementsAre("inner", "stopped"));
  EXPECT_TRUE(game.ExpectError("inner failure"));
}

TEST(Object, RectanglesAndTransformsFollowTheirParents) {
  EmptyGame game;
  // The page is placed by its middle and spans (0, 0) to (200, 100). The first child's top right
  // corner lies 10 inside the page's, at (190, 90), and its size of 20 puts the other at (170,
  // 70).
  const Ref<Object> page = Spawn(
      "{size: [200, 100], at: [100, 50], children: [{anchor: top-right, at: [-10, -10], size: 20},"
      " {anchor: fill-bottom, margin: [10, 0, 30, 0], size: 8}]}");
  EXPECT_EQ(page->Child(0)->WorldRect(), (Rect{{170, 70}, {190, 90}}));
  // The page now spans -100 to 300 across. Margins of 10 on the left and 30 on the right leave the
  // second child -90 to 270.
  page->SetSize({400, 100});
  EXPECT_EQ(page->Child(1)->WorldRect(), (Rect{{-90, 0}, {270, 8}}));

  page->SetRotation(-270);
  page->SetScale(2);
  // The position is given in world space, so it has to be turned back through the parent's
  // rotation and scale; the small tolerance allows for rounding there. The child's own rotation is
  // the parent's, -270 + 360 = 90.
  page->Child(0)->SetPosition({5, 7});
  EXPECT_LT(Distance(page->Child(0)->Position(), {5, 7}), 1e-3);
  EXPECT_FLOAT_EQ(page->Child(0)->Rotation(), 90);
}

TEST(Tween, RunsWhileTheGameIsPausedAndReplacesItsPredecessor) {
  EmptyGame game;
  Time::SetScale(0);
  const Ref<Object> object = Object::Create("A");
  Tween::Move(*object, {-50, 0}, 2, Ease::Linear, [] { calls.push_back("first"); });
  Tween::Move(*object, {10, 0}, 1, Ease::OutBack, [] { calls.push_back("second"); });
  // Three seconds would have been enough for either move, so the missing "first" shows that a
  // replaced tween drops its callback. OutBack overshoots on its way but must end exactly on its
  // target.
  game.Wait(3);
  EXPECT_EQ(object->Position(), (Vec2{10, 0}));
  EXPECT_THAT(calls, ElementsAre("second"));
}

}  // namespace
}  // namespace engine
