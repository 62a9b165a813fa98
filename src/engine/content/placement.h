#pragma once

#include "engine/content/node.h"

namespace engine {

class Object;

// The keys of an object's description that are about the object itself: tag, layer, at, size, anchor and so on.
bool IsPlacementKey(std::string_view key);
void ApplyPlacement(const Node& keys, Object& object);

}  // namespace engine
