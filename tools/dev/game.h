#pragma once

#include <functional>
#include <mutex>

#include "app/app.h"
#include "dev/process.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"

namespace dev {

struct GameOptions {
  // Empty: no scene is loaded.
  std::string scene = AppOptions().firstScene;
  // Screenshots need Offscreen.
  engine::Display display = engine::Display::None;
  std::string size = "1280x720";
  int seed = 1;
  // Empty: a temporary one.
  std::filesystem::path dataFolder;
  std::filesystem::path contentFolder;
  std::string server;
  bool debug = false;
  // Every frame is drawn offscreen, both in the parts that changed and whole, and an error is logged where they differ.
  bool checkRepaint = false;
  engine::Date start{2026, 3, 4, 10, 0, 0, engine::Date::Kind::Utc};
};

// The real game on simulated time, with a player's hands and eyes. Whatever cannot be done throws.
// The first scene loads at the end of the first frame, so preferences set before that are the state at launch.
class Game {
 public:
  explicit Game(const GameOptions& options = {});
  ~Game();

  void RunFrames(int count = 1);
  // Real seconds.
  void Wait(double seconds);
  // False when the time runs out first.
  bool TryWaitUntil(const std::function<bool()>& condition, double seconds);
  void WaitUntil(const std::function<bool()>& condition, std::string_view what, double seconds = 120);
  void WaitForScene(const std::string& name);
  // Carries out one line of a script.
  void Do(const std::string& line);
  // The orderly exit, which otherwise comes with the destructor.
  void Quit() { app.reset(); }
  local_server::LocalServer& Server() { return app.value().Server(); }

  void Shot(const std::filesystem::path& file);

  bool HasLogged(std::string_view piece) const;
  // Excuses the errors that contain `piece`, past and future. False when there has been none.
  bool ExpectError(const std::string& piece);
  std::vector<std::string> UnexpectedErrors() const;
  void ThrowUnexpectedErrors() const;

 private:
  std::optional<TemporaryFolder> temporaryData;
  mutable std::mutex logMutex;
  std::vector<std::string> lines;
  std::vector<std::string> errors;
  std::vector<std::string> excuses;
  std::optional<App> app;
};

}  // namespace dev
