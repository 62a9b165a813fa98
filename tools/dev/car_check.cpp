// The rules of docs/cars.md for the cars' design files, which the templates take on trust.

#include <map>

#include "dev/check.h"
#include "engine/content/design.h"
#include "engine/content/read.h"
#include "engine/content/schema.h"
#include "engine/core/log.h"
#include "engine/core/maths.h"
#include "engine/render/sprite.h"
#include "store/inapp_item.h"
#include "vehicle/car_tuning.h"

namespace dev {
namespace {

using namespace engine;

// A design that fails CheckKeys against this list is left out of all the later checks, its count
// and numbering included.
const std::vector<std::string> kKeys = {
    "index",   "garageIndex", "name",         "tier",         "coinPrice", "barPrice",       "levelRequired",
    "picture", "paints",      "defaultWheel", "sound",        "scale",     "wheels",         "hull",
    "head",    "mass",        "wheelMass",    "centerOfMass", "torque",    "fourWheelDrive", "tuning"};

// Above 0 when the path a, b, c turns counter-clockwise, 0 when it runs straight on.
float Turn(Vec2 a, Vec2 b, Vec2 c) { return Cross(b - a, c - b); }

// Needs the points in counter-clockwise order. A point on an edge counts as inside.
bool Inside(Vec2 point, const std::vector<Vec2>& convex) {
  for (size_t i = 0; i < convex.size(); ++i) {
    if (Turn(convex[i], convex[(i + 1) % convex.size()], point) < 0) return false;
  }
  return true;
}

void CheckShapes(const Node& design) {
  const Node& wheels = design["wheels"];
  std::vector<std::string> names;
  float lastX = -std::numeric_limits<float>::infinity();
  for (const Node& wheel : wheels.Items()) {
    names.emplace_back(wheel["name"].Text());
    // Two wheels at the same x are a fault too; the infinity above lets the first wheel pass at
    // any x.
    if (wheel["x"].As<float>() <= lastX) Fault(wheel, "the wheels go from back to front");
    lastX = wheel["x"].As<float>();
  }
  const std::string order = Join(names, ", ");
  if (order != "Drive_Wheel, Wheel_1" && order != "Drive_Wheel, Wheel_Ignore, Wheel_1")
    Fault(wheels, "\"wheels\" are {}, not Drive_Wheel, an optional Wheel_Ignore and Wheel_1", order);

  const Node& hullNode = design["hull"];
  std::vector<Vec2> hull = hullNode.As<std::vector<Vec2>>();
  if (hull.size() < 3 || hull.size() > 8) return Fault(hullNode, "\"hull\" has {} points, not 3 to 8", hull.size());
  float area = 0;
  // Sums to twice the signed area, which is negative for a clockwise hull. Such a hull is
  // reversed, because the convexity test and Inside both expect counter-clockwise points.
  for (size_t i = 0; i < hull.size(); ++i) area += Cross(hull[i], hull[(i + 1) % hull.size()]);
  if (area < 0) std::ranges::reverse(hull);
  for (size_t i = 0; i < hull.size(); ++i) {
    // A straight run of three points or a repeated point gives 0 and is refused as well.
    if (Turn(hull[i], hull[(i + 1) % hull.size()], hull[(i + 2) % hull.size()]) <= 0)
      return Fault(hullNode, "\"hull\" is not convex at its point {}", (i + 1) % hull.size() + 1);
  }

  const Node& head = design["head"];
  const Vec2 at = head["at"].As<Vec2>(), half = head["size"].As<Vec2>() / 2;
  // The hull is convex by now, so the head's box lies wholly inside when its four corners do. One
  // corner outside is enough to pass.
  const bool within = std::ranges::all_of(std::array{Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}},
                                          [&](Vec2 corner) { return Inside(at + corner * half, hull); });
  if (within) Fault(head, "\"head\" lies inside the hull, so the car never crashes");
}

void CheckTuning(const Node& design) {
  const Node& tuning = design["tuning"];
  std::vector<std::string> quantities;
  // The required keys come from the fields of CarTuning itself, so a field added there must be
  // given in every car's design.
  for (const TypeInfo::Field& field : TypeOf<CarTuning>().fields) quantities.push_back(field.name);
  if (!CheckKeys(tuning, quantities)) return;
  for (const auto& [key, value] : tuning.Entries()) {
    if (value.Items().size() != 2) Fault(value, "\"{}\" needs two numbers, at upgrade level 0 and 20", key);
  }
}

void CheckCars(Game&) {
  std::vector<const Node*> designs;
  for (const Node::Entry& file : Design::Get("cars").Entries()) {
    const Node& design = file.second;
    Guarded([&] {
      if (!CheckKeys(design, kKeys)) return;
      // Added before the shape and tuning checks, so a car with a fault in those still counts as
      // whole below and does not upset the numbering.
      designs.push_back(&design);
      CheckShapes(design);
      CheckTuning(design);
    });
  }
  if (Count(designs) != wire::kCarCount) {
    Log::Error("design/cars holds {} whole cars, where the items name {}", designs.size(), wire::kCarCount);
  }
  CheckNumbering(designs, "index", wire::kCarCount);
  CheckNumbering(designs, "garageIndex", wire::kCarCount);

  const auto wheels = Design::Get("wheels").Items();
  // The first car sets the number of paints that the others must match. With no whole car there is
  // nothing to ask, and the loop below does not run.
  const size_t paints = designs.empty() ? 0 : (*designs.front())["paints"].Items().size();
  for (const Node* design : designs) {
    Guarded([&] {
      const Node& paintList = (*design)["paints"];
      if (paintList.Items().size() != paints)
        Fault(paintList, "not as many paints as {} ({}, not {})", designs.front()->File(), paintList.Items().size(),
              paints);
      for (const Node& paint : paintList.Items()) {
        // A picture "cars/a" with the paint "red" needs a sprite "cars/a/red".
        const std::string picture = Format("{}/{}", (*design)["picture"].Text(), paint.Text());
        if (!Assets::Find<Sprite>(picture)) Fault(paint, "there is no picture {}", picture);
      }
      const Node& wheel = (*design)["defaultWheel"];
      // The default wheel is a position in the list of wheels, counted from 0.
      if (!HasIndex(wheels, wheel.As<int>())) Fault(wheel, "there is no wheel {} in design/wheels.yaml", wheel.Text());
    });
  }
}

const Registered<Check> kCars("cars", {CheckCars});

}  // namespace
}  // namespace dev
