/*
 * Runs the whole app inside the calling process, stepping its frames by hand. Every wait comes
 * down to RunFrames, either for a fixed count or until a condition holds or time is up. Meanwhile
 * a log listener gathers all lines and, apart, the errors; the error queries then leave out those
 * that an excuse covers. The mutex guards these lists, since the listener writes what the queries
 * read.
 */
#include "dev/game.h"

#include "dev/script.h"
#include "engine/core/error.h"
#include "engine/core/time.h"
#include "engine/render/graphics.h"
#include "engine/scene/scenes.h"

namespace dev {
namespace {

bool AnyContains(const std::vector<std::string>& texts, std::string_view piece) {
  return std::ranges::any_of(texts, [&](const std::string& text) { return engine::Contains(text, piece); });
}

}  // namespace

Game::Game(const GameOptions& options) {
  AppOptions launch{.server = options.server, .firstScene = options.scene};
  // The temporary folder is a member, so it lasts as long as the game that writes to it.
  launch.runtime = {.dataFolder = options.dataFolder.empty() ? temporaryData.emplace().Path() : options.dataFolder,
                    .contentFolder = options.contentFolder,
                    .display = options.checkRepaint ? engine::Display::Offscreen : options.display,
                    .debug = options.debug,
                    .simulatedStart = options.start,
                    .seed = static_cast<uint64_t>(options.seed)};
  App::ParseSize(options.size, launch.runtime);

  // Set before the app is built, so that what is logged during the launch is caught too.
  engine::Log::SetListener([this](engine::Log::Level level, std::string_view line) {
    const std::lock_guard lock(logMutex);
    lines.emplace_back(line);
    if (level == engine::Log::Level::Error) errors.emplace_back(line);
  });
  try {
    app.emplace(launch);
  } catch (...) {
    // A constructor that throws runs no destructor, so the listener, which holds `this`, must be
    // taken off here.
    engine::Log::SetListener({});
    throw;
  }
  if (options.checkRepaint) {
    engine::Graphics::SetMode(engine::Graphics::Mode::EveryFrame);
    engine::Graphics::SetChecked(true);
  }
}

Game::~Game() {
  Quit();
  engine::Log::SetListener({});
  engine::Log::SetFile({});
}

void Game::RunFrames(int count) {
  // Once Quit has run, `value()` throws instead of reaching for an app that is gone.
  for (int i = 0; i < count; ++i) app.value().Runtime().RunFrame();
}

void Game::Wait(double seconds) { RunFrames(engine::RoundToInt(seconds * engine::Time::kFramesPerSecond)); }

bool Game::TryWaitUntil(const std::function<bool()>& condition, double seconds) {
  // The condition is tested before the first frame and after each one, ahead of the clock, so one
  // that already holds costs no frame and passes even with 0 seconds.
  for (const double end = engine::Time::Real() + seconds; !condition(); RunFrames()) {
    if (engine::Time::Real() >= end) return false;
  }
  return true;
}

void Game::WaitUntil(const std::function<bool()>& condition, std::string_view what, double seconds) {
  if (!TryWaitUntil(condition, seconds)) throw engine::Error("waited {} s in vain for {}", seconds, what);
}

void Game::WaitForScene(const std::string& name) {
  WaitUntil([&] { return engine::Scenes::CurrentName() == name && !engine::Scenes::IsLoading(); }, "the scene " + name);
  RunFrames();
}

void Game::Do(const std::string& line) { RunStep(*this, SplitWords(line)); }

void Game::Shot(const std::filesystem::path& file) {
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  engine::Graphics::Capture().SavePng(file);
}

bool Game::HasLogged(std::string_view piece) const {
  const std::lock_guard lock(logMutex);
  return AnyContains(lines, piece);
}

bool Game::ExpectError(const std::string& piece) {
  const std::lock_guard lock(logMutex);
  excuses.push_back(piece);
  return AnyContains(errors, piece);
}

std::vector<std::string> Game::UnexpectedErrors() const {
  const std::lock_guard lock(logMutex);
  std::vector<std::string> unexpected;
  for (const std::string& error : errors) {
    const auto covers = [&](const std::string& excuse) { return engine::Contains(error, excuse); };
    // An error logged many times is listed once, at its first place.
    if (std::ranges::none_of(excuses, covers) && !std::ranges::count(unexpected, error)) unexpected.push_back(error);
  }
  return unexpected;
}

void Game::ThrowUnexpectedErrors() const {
  const std::vector<std::string> unexpected = UnexpectedErrors();
  if (!unexpected.empty()) throw engine::Error("the game logged: {}", engine::Join(unexpected, " | "));
}

}  // namespace dev
