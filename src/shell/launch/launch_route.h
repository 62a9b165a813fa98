#pragma once

#include <string>

#include "engine/scene/component.h"

// The way from app start to the main menu: the policy and the name, each asked for once.
namespace launch {

inline constexpr auto kPolicyKey = "PolicyAccepted";
inline constexpr auto kNameKey = "UserName";

std::string SceneAfterPolicy();
std::string SceneAfterEntry();
// Hides the panel, and loads the scene a frame later.
engine::Routine Leave(engine::Ref<engine::Object> panel, std::string scene);

}  // namespace launch
