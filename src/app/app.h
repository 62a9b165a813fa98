#pragma once

#include "app/backend.h"
#include "engine/scene/runtime.h"

struct AppOptions {
  engine::RuntimeOptions runtime;
  // Empty: the local server, started in this process.
  std::string server;
  // Empty: none is loaded.
  std::string firstScene = "GameCenterLogin";
};

// The whole game, wired up and about to run its first frame.
class App {
 public:
  explicit App(const AppOptions& options);

  engine::Runtime& Runtime() { return runtime; }
  local_server::LocalServer& Server() { return backend.Local(); }

  // "1280x720"; throws for anything else.
  static void ParseSize(const std::string& text, engine::RuntimeOptions& options);

 private:
  engine::Runtime runtime;
  Backend backend;
};
