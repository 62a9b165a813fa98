/*
 * Turns a layer's name into its position in the configured list, so reordering that list changes
 * the indices.
 */
#include "engine/content/layers.h"

#include "engine/content/design.h"

namespace engine {

int LayerIndex(std::string_view name) {
  const Node& list = Design::Get("layers")["names"];
  const auto names = list.Items();
  // LayerMask keeps one bit per layer in a uint32_t.
  if (names.size() > 32) list.Fail("there can be 32 layers at most");
  const auto found = std::ranges::find(names, name, &Node::Text);
  if (found == names.end()) throw Error("there is no layer \"{}\"", name);
  return static_cast<int>(found - names.begin());
}

}  // namespace engine
