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
constexpr float kCarLength = 10;
// The spawners look for ground between these heights.
constexpr float kLowest = -400;
constexpr float kHighest = 600;

// A level's scene, alive but for its race.
class LevelInspection {
 public:
  explicit LevelInspection(const Level& level) : name(level.SceneName()) {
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
    for (const Vec2 point : terrain->GetCourse().Line())
      Require(point.y > kLowest && point.y < kHighest, "too high or low");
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
      const float x = can->Owner().Position().x;
      RequireLevel(x - 2 * kCarLength, x, "a fuel can");
    }
    CheckStart(*One<AdventureTrackStart>("AdventureTrackStart"));
    CheckFinishes<AdventureTrackEnd>("AdventureTrackEnd", 3, *AdventureTrackStart::Instance);
  }

  void CheckMap() const {
    Require(terrain->GetCourse().End() >= kShortestMap, "the map is too short");
    CheckSections<TrackStart, TrackEnd>("race");
    CheckSections<WeeklyChallengeTrackStart, WeeklyChallengeTrackEnd>("weekly challenge");
    CheckStart(*One<LmsTrackStart>("LmsTrackStart"));
    CheckFinishes<LmsTrackNode>("LmsTrackNode", Clamp(LmsTrackNode::NodeCount(), 1, 4), *LmsTrackStart::Instance);
  }

  void CheckTutorial() const {
    const float lessonsEnd = One<TutorialLevelController>("TutorialLevelController")->Owner().Position().x;
    Require(lessonsEnd < AdventureTrackEnd::GetByID(0)->Position().x, "the lessons must end before the first flag");
  }

 private:
  template <class Condition>
  void Require(const Condition& condition, std::string_view rule) const {
    if (!condition) throw Error("{}: {}", name, rule);
  }
  template <class T>
  std::vector<Ref<T>> All() const {
    return scene->GetAllInTree<T>(Include::Inactive);
  }
  template <class T>
  Ref<T> One(std::string_view what) const {
    Require(All<T>().size() == 1, Format("there must be exactly one {}", what));
    return All<T>().front();
  }

  void RequireLevel(float from, float to, std::string_view what) const {
    const auto [low, high] = std::ranges::minmax(terrain->GetCourse().Between(from, to), {}, &Vec2::y);
    Require(high.y - low.y < 0.1f, Format("{} needs level ground from {} to {}", what, from, to));
  }
  void CheckStart(const TrackMarker& start) const {
    RequireLevel(start.Position().x - kCarLength, start.Position().x + kCarLength, start.Owner().Name());
  }
  void CheckFinish(const TrackMarker& finish, const TrackMarker& before) const {
    const std::string& what = finish.Owner().Name();
    Require(finish.Position().x > before.Position().x, what + " must lie beyond " + before.Owner().Name());
    Require(finish.Position().x + kRunOut < terrain->GetCourse().End(), what + " needs a run-out");
  }
  template <class Kind>
  void CheckFinishes(std::string_view what, int count, const TrackMarker& start) const {
    Require(Count(All<Kind>()) == count, Format("there must be {} of {}", count, what));
    for (int id = 0; id < count; ++id) CheckFinish(*Kind::GetByID(id), id == 0 ? start : *Kind::GetByID(id - 1));
  }
  template <class Start, class End>
  void CheckSections(std::string_view what) const {
    Require(Count(All<Start>()) == kSections && Count(All<End>()) == kSections,
            Format("three {} sections are needed", what));
    for (int id = 0; id < kSections; ++id) {
      CheckStart(*Start::GetByID(id));
      CheckFinish(*End::GetByID(id), *Start::GetByID(id));
    }
  }

  std::string name;
  Ref<Object> scene;
  Ref<Terrain> terrain;
};

void CheckLevels(Game& game) {
  const auto scenes = Design::Get("scenes").Items();
  for (const Ref<Level>& level : Assets::LoadAll<Level>("Levels/Adventure")) {
    Guarded([&] {
      if (At(scenes, level->BuildIndex()).Text() != level->SceneName()) {
        throw Error("{} has the wrong build index", level->ResourcePath());
      }
      const LevelInspection inspection(*level);
      inspection.CheckBasics();
      level->Index() == Level::kTutorialIndex ? inspection.CheckTutorial() : inspection.CheckMap();
    });
    game.RunFrames();
  }
}

const Registered<Check> kLevels("levels", {CheckLevels});

}  // namespace
}  // namespace dev
