/*
 * Reads the command line into AppOptions, fills in the data folder and a random seed, then builds
 * the App and runs it. Errors from parsing, setup or the run itself end up in one handler, which
 * prints them and returns 1.
 */
#include <CLI/CLI.hpp>
#include <iostream>
#include <random>

#include "app/app.h"
#include "engine/core/error.h"

namespace {

std::filesystem::path DefaultDataFolder() {
  // A relative XDG_DATA_HOME is passed over, as an unset one is, and HOME decides.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/')
    return std::filesystem::path(data) / "gravelo";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local/share/gravelo";
  throw engine::Error("HOME is not set; name a data folder with --data-dir");
}

}  // namespace

// NOLINTNEXTLINE(bugprone-exception-escape): only a failure to report a failure escapes; it ends the process too.
int main(int argc, char** argv) {
  AppOptions options{.runtime = {.title = "Gravelo", .display = engine::Display::Window}};
  std::string size = "1280x720";

  CLI::App command("Gravelo: two pedals, hills, fuel and coins.", "gravelo");
  command.add_option("--data-dir", options.runtime.dataFolder, "Where progress is kept ($XDG_DATA_HOME/gravelo)")
      ->type_name("DIR");
  command.add_option("--server", options.server, "A game server in place of the built-in one")->type_name("URL");
  command.add_option("--size", size, "The window's size (1280x720)")->type_name("WxH");
  command.add_flag("--fullscreen", options.runtime.fullscreen, "Fill the screen");
  command.add_flag("--debug", options.runtime.debug, "Let the debug options act");
  command.set_version_flag("--version", "Gravelo " GRAVELO_VERSION);

  try {
    command.parse(argc, argv);
    App::ParseSize(size, options.runtime);
    // HOME is looked at only when no folder was named, so --data-dir works without it.
    if (options.runtime.dataFolder.empty()) options.runtime.dataFolder = DefaultDataFolder();
    options.runtime.seed = std::random_device()();
    App(options).Runtime().Run();
  } catch (const CLI::Success& request) {
    // CLI11 throws its Success type for --help and --version. It derives from std::exception, so
    // this handler must stay ahead of the general one, which would report them as failures.
    return command.exit(request);
  } catch (const std::exception& error) {
    std::cerr << "gravelo: " << error.what() << '\n';
    return 1;
  }
}
