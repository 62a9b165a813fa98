#pragma once

#include "dev/script.h"

// What a player sees and does on the screen.
namespace dev {

// The texts that are in sight, covered or not. A text that equals `wanted` is preferred over those that contain it.
std::vector<engine::Ref<engine::Object>> ObjectsShowing(const std::string& wanted);
// The objects that word `index` of a step names, the frontmost first: by "text", or by name or path.
std::vector<engine::Ref<engine::Object>> Targets(const Words& words, int index);

// Points are screen pixels.
void TapAt(Game& game, engine::Vec2 point, double seconds = 0);
void Drag(Game& game, engine::Vec2 from, engine::Vec2 to, double seconds);

}  // namespace dev
