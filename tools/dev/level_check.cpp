// What every level must hold for the race modes to work on it.

#include "dev/check.h"
#include "engine/content/blueprint.h"
#include "engine/content/design.h"
#include "engine/content/read.h"
#include "engine/content/template.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "race/game_manager.h"
#include "track/level.h"
#include "track/markers/track_markers.h"
#include "track/pickups/pickups.h"
#include "track/pickups/spawners.h"
#include "track/props/swings.h"
#include "track/terrain/terrain.h"
#include "track/tutorial_level_controller.h"
#include "vehicle/camera/smooth_follow_2d.h"

namespace dev {
namespace {

using namespace engine;

constexpr int kSections = 3;
constexpr float kShortestMap = 3000;
constexpr float kRunOut = 30;
// Level ground is asked for in this unit: 10 either side of a start, 20 before a fuel can.
constexpr float kCarLength = 10;
// The spawners look for ground between these heights.
constexpr float kLowest = -400;
constexpr float kHighest = 600;

// A level's scene, alive but for its race. Faults name the map's design file, and the key when one is to blame.
class LevelInspection {
 public:
  // Builds the scene from its template, turns off the race hub and only then places the tree, so
  // the hub is already inactive when the rest comes alive. The hub has to be in the last child,
  // because that is the one turned off.
  LevelInspection(const Level& level, const Node& design) : name(level.SceneName()), design(design) {
    std::unique_ptr<Object> tree = Assets::Load<Template>("scenes/" + name)->GetBlueprint().Build();
    Object& last = *tree->AllChildren().back();
    Require(last.GetInTree<GameManager>(), "the race hub must come last");
    last.SetActive(false);
    scene = Blueprint::Place(std::move(tree), {});
    terrain = One<Terrain>("Terrain");
  }
  ~LevelInspection() { scene->Destroy(); }

  void CheckBasics() const {
    Require(terrain->Owner().Tag() == "Ground" && terrain->Owner().Layer() == LayerIndex("ground"),
            "the terrain needs the tag Ground and the layer ground");
    for (const Vec2 point : terrain->GetCourse().Line()) {
      // Both ends are excluded: a point at exactly 600 fails.
      RequireAt("course", point.y > kLowest && point.y < kHighest,
                Format("at {} it leaves the heights {} to {}, where the spawners look for ground", point.x, kLowest,
                       kHighest));
    }
    for (const Ref<Collider>& collider : All<Collider>()) {
      Require(collider->Owner().Layer() != 0, collider->Owner().Path() + " needs a layer");
    }
    for (const Ref<Plank>& plank : All<Plank>()) {
      Require(plank->Owner().GetInTree<Collider>()->Owner().Tag() == "Swing", "a plank needs the tag Swing");
    }
    Require(One<SmoothFollow2D>("SmoothFollow2D")->Get<Camera>() == Camera::Main(),
            "the main camera must follow the car");
    Require(!One<CoinSpawner>("CoinSpawner")->CoinItems().empty(), "there are no coins");
    for (const Ref<fuel_item>& can : One<FuelSpawner>("FuelSpawner")->FuelItems()) {
      // Only the approach counts: a can at 500 needs level ground from 480 to 500.
      const float x = can->Owner().Position().x;
      RequireLevel("fuel", x - 2 * kCarLength, x, "a fuel can");
    }
    CheckStart("stars", *One<AdventureTrackStart>("AdventureTrackStart"));
    // The line before went through One, which has proved that the scene has a start before
    // Instance is followed here.
    CheckFinishes<AdventureTrackEnd>("stars", "AdventureTrackEnd", 3, *AdventureTrackStart::Instance);
  }

  void CheckMap() const {
    RequireAt("course", terrain->GetCourse().End() >= kShortestMap,
              Format("it ends at {}, short of {}", terrain->GetCourse().End(), kShortestMap));
    CheckSections<TrackStart, TrackEnd>("race");
    CheckSections<WeeklyChallengeTrackStart, WeeklyChallengeTrackEnd>("weekly challenge");
    CheckStart("flagStart", *One<LmsTrackStart>("LmsTrackStart"));
    // The number is not fixed: NodeCount is clamped to 1 to 4, so 0 asks for one marker and 6 for
    // four, and CheckFinishes holds that against the markers found in the scene.
    CheckFinishes<LmsTrackNode>("flags", "LmsTrackNode", Clamp(LmsTrackNode::NodeCount(), 1, 4),
                                *LmsTrackStart::Instance);
  }

  void CheckTutorial() const {
    // Runs after CheckBasics, which has already counted the finishes, so the one with ID 0 can be
    // followed.
    const float lessonsEnd = One<TutorialLevelController>("TutorialLevelController")->Owner().Position().x;
    RequireAt("stars", lessonsEnd < AdventureTrackEnd::GetByID(0)->Position().x,
              "the lessons must end before the first flag");
  }

 private:
  // A template, so that a Ref or a pointer can be tested as well as a bool.
  template <class Condition>
  void Require(const Condition& condition, std::string_view rule) const {
    if (!condition) throw Error("{} (the scene {}): {}", design.File(), name, rule);
  }
  template <class Condition>
  void RequireAt(const std::string& key, const Condition& condition, std::string_view rule) const {
    if (condition) return;
    const Node* value = design.Find(key);
    // Without the key in the design there is no place to point at, so the fault names the file and
    // the scene instead. Require(false) throws, so `value` is not null below.
    if (!value) Require(false, rule);
    throw Error("{}: \"{}\": {}", value->Where(), key, rule);
  }
  template <class T>
  std::vector<Ref<T>> All() const {
    // Inactive objects count too, or whatever hangs under the turned-off race hub would be missed.
    return scene->GetAllInTree<T>(Include::Inactive);
  }
  template <class T>
  Ref<T> One(std::string_view what) const {
    // Throws on none and on two alike, so front() has an element to give.
    Require(All<T>().size() == 1, Format("there must be exactly one {}", what));
    return All<T>().front();
  }

  void RequireLevel(const std::string& key, float from, float to, std::string_view what) const {
    // Compares the lowest and highest points of the whole stretch, not the slope: heights from 4
    // to 4.05 pass, from 4 to 4.2 fail.
    const auto [low, high] = std::ranges::minmax(terrain->GetCourse().Between(from, to), {}, &Vec2::y);
    RequireAt(key, high.y - low.y < 0.1f, Format("{} needs level ground from {} to {}", what, from, to));
  }
  void CheckStart(const std::string& key, const TrackMarker& start) const {
    RequireLevel(key, start.Position().x - kCarLength, start.Position().x + kCarLength, start.Owner().Name());
  }
  void CheckFinish(const std::string& key, const TrackMarker& finish, const TrackMarker& before) const {
    const std::string& what = finish.Owner().Name();
    RequireAt(key, finish.Position().x > before.Position().x, what + " must lie beyond " + before.Owner().Name());
    // On a course that ends at 3000 a finish must lie before 2970.
    RequireAt(key, finish.Position().x + kRunOut < terrain->GetCourse().End(),
              Format("{} needs {} m of course beyond it", what, kRunOut));
  }
  template <class Kind>
  void CheckFinishes(const std::string& key, std::string_view what, int count, const TrackMarker& start) const {
    RequireAt(key, Count(All<Kind>()) == count, Format("there must be {} of {}", count, what));
    for (int id = 0; id < count; ++id) {
      // Each finish is set against the one before it, and the first against the start, so IDs must
      // rise along the course.
      CheckFinish(key, *Kind::GetByID(id), id == 0 ? start : *Kind::GetByID(id - 1));
    }
  }
  template <class Start, class End>
  void CheckSections(std::string_view what) const {
    RequireAt("sections", Count(All<Start>()) == kSections && Count(All<End>()) == kSections,
              Format("three {} sections are needed", what));
    for (int id = 0; id < kSections; ++id) {
      // Each section is judged by itself: its finish against the start with the same ID.
      CheckStart("sections", *Start::GetByID(id));
      CheckFinish("sections", *End::GetByID(id), *Start::GetByID(id));
    }
  }

  std::string name;
  const Node& design;
  Ref<Object> scene;
  Ref<Terrain> terrain;
};

// The tutorial's file, or the map's of that index.
const Node& MapDesign(int index) {
  if (index == Level::kTutorialIndex) return Design::Get("tutorial");
  for (const auto& [file, map] : Design::Get("maps").Entries()) {
    // The index is the one written in the design, not the entry's place; if two maps share it, the
    // first is taken.
    if (map["index"].As<int>() == index) return map;
  }
  throw Error("there is no map {}", index);
}

void CheckLevels(Game& game) {
  const auto scenes = Design::Get("scenes").Items();
  for (const Ref<Level>& level : Assets::LoadAll<Level>("Levels/Adventure")) {
    Guarded([&] {
      // The bounds test comes first, because the second test reads the list at that index.
      if (!HasIndex(scenes, level->BuildIndex()) || scenes[level->BuildIndex()].Text() != level->SceneName()) {
        throw Error("{}: {} has the build index {}, which is not its scene's place in the list",
                    Design::Get("scenes").Where(), level->ResourcePath(), level->BuildIndex());
      }
      const LevelInspection inspection(*level, MapDesign(level->Index()));
      inspection.CheckBasics();
      level->Index() == Level::kTutorialIndex ? inspection.CheckTutorial() : inspection.CheckMap();
    });
    // By now the inspection's destructor has destroyed its scene; a frame passes before the next
    // level is placed.
    game.RunFrames();
  }
}

const Registered<Check> kLevels("levels", {CheckLevels});

}  // namespace
}  // namespace dev
