// The rules of docs/maps.md for the maps' design files: their numbers, and the ground under their props.

#include <map>

#include "dev/check.h"
#include "engine/content/design.h"
#include "engine/content/read.h"
#include "engine/content/schema.h"
#include "engine/core/log.h"
#include "track/terrain/course.h"

namespace dev {
namespace {

using namespace engine;

// How far either side of its x a prop needs level ground, by its template.
const std::map<std::string, std::pair<float, float>, std::less<>> kLevelGround = {
    {"pad", {-0.5f, 2.5f}},  {"breakable", {-1.4f, 1.4f}}, {"seesaw", {-3, 3}},
    {"plate-ramp", {0, 45}}, {"plate-rollers", {0, 40}},
};
// A boulder waits on a crest, at least as high as the ground this far ahead, and rolls down towards the car.
constexpr float kCrest = 4;

const std::vector<std::string> kKeys = {"index",          "name",  "preview", "coinPrice", "barPrice",
                                        "minLevelToPlay", "world", "stars",   "sections",  "flagStart",
                                        "flags",          "fuel",  "course",  "zones",     "props"};

// What each shape of a course piece takes, beside `to` and `shape`.
const std::map<std::string, std::vector<std::string>> kShapeKeys = {
    {"flat", {}},
    {"slope", {"rise"}},
    {"hill", {"height", "rise", "count", "peak"}},
    {"plateau", {"height", "rise"}},
    {"steps", {"rise", "count"}},
    {"ramp", {"rise"}},
    {"landing", {"rise"}},
    {"gap", {"height", "rise"}},
    {"pit", {"height"}},
};

void CheckPieces(const Node& course) {
  for (const Node& piece : course.Items()) {
    const auto shape = kShapeKeys.find(std::string(piece["shape"].Text()));
    if (shape == kShapeKeys.end()) continue;  // the piece's own reader names the shapes
    for (const auto& [key, value] : piece.Entries()) {
      if (key != "to" && key != "shape" && !std::ranges::count(shape->second, key.Text()))
        Fault(value, "a {} takes no \"{}\"", shape->first, key);
    }
    if (const Node* peak = piece.Find("peak"); peak && !(peak->As<float>() >= 0 && peak->As<float>() <= 1))
      Fault(*peak, "\"peak\" is {}, not 0 to 1", peak->Text());
  }
}

float Unevenness(const Course& course, float from, float to) {
  const auto [low, high] = std::ranges::minmax(course.Between(from, to), {}, &Vec2::y);
  return high.y - low.y;
}

void CheckProps(const Node& map) {
  CheckPieces(map["course"]);
  const std::vector<CoursePiece> pieces = map["course"].As<std::vector<CoursePiece>>();
  const Course course(pieces);
  const Node& kinds = Design::Get("props");
  std::vector<std::pair<float, const Node*>> swings;
  for (const Node& prop : map["props"].Items()) {
    const Node* kind = kinds.Find(prop["kind"].Text());
    if (!kind) continue;  // the level's template names the kind that is missing
    const std::string_view shape = (*kind)["template"].Text();
    const float x = prop["x"].As<float>();
    if (const auto span = kLevelGround.find(shape); span != kLevelGround.end()) {
      const auto [before, after] = span->second;
      if (Unevenness(course, x + before, x + after) > 0.1f)
        Fault(prop, "a {} wants level ground from {} to {}", prop["kind"].Text(), x + before, x + after);
    }
    if (shape == "boulder" &&
        !(course.HeightAt(x) > course.HeightAt(x - kCrest) && course.HeightAt(x) >= course.HeightAt(x + kCrest)))
      Fault(prop, "a {} wants a crest at {}", prop["kind"].Text(), x);
    if (shape == "swing") swings.emplace_back(x, &prop);
  }

  float start = 0;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const CoursePiece& pit = pieces[i];
    const float from = start, to = pit.to, middle = (from + to) / 2;
    start = pit.to;
    if (pit.shape != CoursePiece::Shape::Pit) continue;
    const auto spanned = std::ranges::find_if(
        swings, [&](const auto& swing) { return std::abs(swing.first - middle) < (to - from) / 4; });
    const Node& piece = map["course"].Items()[i];
    if (spanned == swings.end()) {
      Fault(piece, "the pit from {} to {} needs a swing or a rope-bridge in its middle, at {}", from, to, middle);
    } else if (const Node& depth = (*spanned->second)["depth"]; depth.As<float>() != pit.height) {
      Fault(depth, "\"depth\" is {}, where the pit it spans is {} deep", depth.Text(), pit.height);
    }
  }
}

void CheckMaps(Game&) {
  std::vector<const Node*> maps;
  for (const Node::Entry& file : Design::Get("maps").Entries()) {
    const Node& map = file.second;
    if (!CheckKeys(map, kKeys)) continue;
    maps.push_back(&map);
    Guarded([&] { CheckProps(map); });
  }
  Guarded([&] { CheckNumbering(maps, "index", Count(Design::Get("maps").Entries())); });
  // The tutorial is not for sale, and has no flag race.
  Guarded([] {
    CheckKeys(Design::Get("tutorial"), kKeys, false);
    CheckProps(Design::Get("tutorial"));
  });
}

const Registered<Check> kMaps("maps", {CheckMaps});

}  // namespace
}  // namespace dev
