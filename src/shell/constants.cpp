/*
 * Looks up one link by its key in the settings.
 */
#include "shell/constants.h"

#include "engine/content/design.h"

std::string Constants::Link(std::string_view name) {
  return std::string(engine::Design::Get("settings")["links"][name].Text());
}
