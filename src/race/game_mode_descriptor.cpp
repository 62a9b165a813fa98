/*
 * Turns a mode value into its asset through the enumerator's name, so renaming an enumerator also
 * changes which asset is loaded.
 */
#include "race/game_mode_descriptor.h"

#include "engine/core/enum.h"

engine::Ref<GameModeDescriptor> GameModeDescriptor::Load(::GameMode mode) {
  const std::string name(engine::EnumName(mode));
  if (mode == GameMode::None || name.empty()) {
    engine::Log::Error("Unhandled GameMode: {}", name.empty() ? engine::Format("{}", mode) : name);
    return {};
  }
  return engine::Assets::Load<GameModeDescriptor>("GameModes/" + name);
}
