/*
 * Applies the placement keys of an object's description to the object. Anchors come first and the
 * pivot second, because the last step reads both back to turn margins into position and size.
 * Rectangles are given as lower left and upper right corner, with y pointing up.
 */
#include "engine/content/placement.h"

#include "engine/content/read.h"

namespace engine {
namespace {

Rect ReadAnchors(const Node& node) {
  static const std::map<std::string, Rect, std::less<>> kNamed = {
      {"top-left", {{0, 1}, {0, 1}}},    {"top", {{.5, 1}, {.5, 1}}},       {"top-right", {{1, 1}, {1, 1}}},
      {"left", {{0, .5}, {0, .5}}},      {"center", {{.5, .5}, {.5, .5}}},  {"right", {{1, .5}, {1, .5}}},
      {"bottom-left", {{0, 0}, {0, 0}}}, {"bottom", {{.5, 0}, {.5, 0}}},    {"bottom-right", {{1, 0}, {1, 0}}},
      {"fill", {{0, 0}, {1, 1}}},        {"fill-x", {{0, .5}, {1, .5}}},    {"fill-y", {{.5, 0}, {.5, 1}}},
      {"fill-top", {{0, 1}, {1, 1}}},    {"fill-bottom", {{0, 0}, {1, 0}}}, {"fill-left", {{0, 0}, {0, 1}}},
      {"fill-right", {{1, 0}, {1, 1}}},
  };
  // Four numbers are left, bottom, right and top. Two are a point that serves as both corners, so
  // nothing stretches.
  if (node.IsList()) return node.Items().size() == 4 ? node.As<Rect>() : Rect{node.As<Vec2>(), node.As<Vec2>()};
  const auto found = kNamed.find(node.Text());
  if (found == kNamed.end()) node.Fail("unknown anchor \"{}\"", node.Text());
  return found->second;
}

// The margins at the lower and at the upper end of each axis, from one number, [x, y] or [left, top, right, bottom].
std::pair<Vec2, Vec2> ReadMargins(const Node& node) {
  if (node.IsText() || node.Items().size() == 2) return {node.As<Vec2>(), node.As<Vec2>()};
  // Listed by side but returned by corner: [1, 2, 3, 4] gives (1, 4) and (3, 2).
  const auto [left, top, right, bottom] = node.As<std::array<float, 4>>();
  return {{left, bottom}, {right, top}};
}

}  // namespace

bool IsPlacementKey(std::string_view key) {
  constexpr std::string_view kKeys[] = {"active", "tag",    "layer", "at",       "z",    "size",
                                        "anchor", "margin", "pivot", "rotation", "scale"};
  return std::ranges::count(kKeys, key);
}

void ApplyPlacement(const Node& keys, Object& object) {
  object.SetActive(keys.Get("active", true));
  object.SetTag(keys.Get<std::string>("tag", ""));
  // LayerIndex knows no place in a file for an unknown name, so Blame adds this node's.
  if (const Node* layer = keys.Find("layer")) layer->Blame([&] { object.SetLayer(LayerIndex(layer->Text())); });
  object.SetLocalRotation(keys.Get("rotation", 0.0f));
  object.SetScale(keys.Get("scale", Vec2{1, 1}));
  object.SetZ(keys.Get("z", 0.0f));

  // A named anchor also puts the pivot on that side, so `at` is the distance from it.
  if (const Node* anchor = keys.Find("anchor")) {
    object.SetAnchors(ReadAnchors(*anchor));
    if (anchor->IsText()) object.SetPivot(object.Anchors().Center());
  }
  // After the anchor, so that an explicit pivot overrides the one a named anchor sets.
  if (const Node* pivot = keys.Find("pivot")) object.SetPivot(ReadAnchors(*pivot).Center());

  // Along an axis that stretches, the margins give the size.
  Vec2 at = keys.Get("at", Vec2{}), size = keys.Get("size", Vec2{});
  const Node* margin = keys.Find("margin");
  const auto [low, high] = margin ? ReadMargins(*margin) : std::pair<Vec2, Vec2>();
  for (const auto axis : {&Vec2::x, &Vec2::y}) {
    // Where both anchors coincide, `at` and `size` stay as given and the margin has no effect.
    if (object.Anchors().Size().*axis == 0) continue;
    // Replaces any given size. With margins 10 and 30 and the pivot at .5 the size is -40, and
    // `at` moves by 10 - 20 = -10, which leaves the lower edge 10 inside its anchor.
    size.*axis = -(low.*axis + high.*axis);
    at.*axis += low.*axis + size.*axis * object.Pivot().*axis;
  }
  object.SetAnchoredPosition(at);
  object.SetSizeDelta(size);
}

}  // namespace engine
