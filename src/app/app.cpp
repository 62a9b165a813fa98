/*
 * Brings the game up in a fixed order, runtime, backend, log file, first scene, and checks the
 * window size given as text.
 */
#include "app/app.h"

#include "engine/core/error.h"
#include "engine/core/paths.h"
#include "engine/scene/scenes.h"

App::App(const AppOptions& options) : runtime(options.runtime), backend(options.server) {
  engine::Log::SetFile(engine::Paths::Data() / "gravelo.log");
  if (!options.firstScene.empty()) engine::Scenes::Load(options.firstScene);
}

void App::ParseSize(const std::string& text, engine::RuntimeOptions& options) {
  constexpr int kSmallest = 160, kLargest = 8192;
  const std::vector<std::string> sides = engine::Split(text, 'x');
  // A side that can't be read counts as 0 and fails the lower bound. "1280" alone gives 1280 for
  // both, so the number of sides is tested too.
  const int width = engine::ParseInt(sides.front()).value_or(0), height = engine::ParseInt(sides.back()).value_or(0);
  if (sides.size() != 2 || std::min(width, height) < kSmallest || std::max(width, height) > kLargest) {
    throw engine::Error("--size takes WIDTHxHEIGHT, each from {} to {}, not \"{}\"", kSmallest, kLargest, text);
  }
  options.width = width;
  options.height = height;
}
