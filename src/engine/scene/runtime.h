#pragma once

#include <filesystem>
#include <optional>

#include "engine/core/date.h"
#include "engine/core/maths.h"
#include "engine/scene/system.h"

namespace engine {

enum class Display { None, Offscreen, Window };

struct RuntimeOptions {
  std::filesystem::path dataFolder;
  // Empty: beside the program.
  std::filesystem::path contentFolder;
  std::string title;
  // The picture of the window's icon, by resource path.
  std::string icon = "art/app-icon";
  Display display = Display::None;
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool debug = false;
  // When set, the wall clock starts here and every frame lasts 1/60 s, however long it takes to run.
  std::optional<Date> simulatedStart;
  uint64_t seed = 1;
};

// Owns the systems and runs the frame loop. There is one at a time; its end is an orderly exit.
class Runtime {
 public:
  explicit Runtime(RuntimeOptions options);
  Runtime(const Runtime&) = delete;
  ~Runtime();  // NOLINT(bugprone-exception-escape): see the definition.

  static const RuntimeOptions& Options();
  // Throws when there is no such system.
  template <class T>
  static T& Get() {
    for (const auto& system : Current().systems) {
      if (T* match = dynamic_cast<T*>(system.get())) return *match;
    }
    ThrowNoSystem();
  }

  static bool HasFocus();
  static void SetFocus(bool focused);
  // Ends Run after this frame. Safe in a signal handler.
  static void Quit();
  static bool IsQuitting();

  // Runs frames at 60 a second until Quit, SIGINT or SIGTERM.
  void Run();
  void RunFrame(double realSeconds = 1.0 / 60);

 private:
  static Runtime& Current();
  [[noreturn]] static void ThrowNoSystem();
  void Call(void (System::*hook)());
  void StopSystems();

  RuntimeOptions options;
  std::vector<std::unique_ptr<System>> systems;
  bool focused = true;
};

}  // namespace engine
