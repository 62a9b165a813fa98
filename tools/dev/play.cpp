/*
 * Adds two commands that run scripts: one plays a single script, the other finds the scripts under
 * the play folder that take pictures and runs them in child processes. The command line fills the
 * variables at the top through the pointers in the tables, and the command's function reads them
 * afterwards. Both end in PlayScript with the same options; a child gets its copy of them by the
 * fork.
 */
#include "dev/command.h"
#include "dev/script.h"
#include "engine/core/paths.h"
#include "engine/storage/files.h"

namespace dev {
namespace {

namespace fs = std::filesystem;

GameOptions options;
std::string script, dataFolder, shotFolder, playShotFolder, only;
bool noShots = false;

// Pictures are taken only when asked for, so that a run leaves nothing in the current folder.
void Play() {
  options.dataFolder = dataFolder;
  const bool shots = !noShots && !playShotFolder.empty();
  PlayScript(script, options, shots ? std::optional<fs::path>(playShotFolder) : std::nullopt);
}

// The test scripts pass through every screen, so their `shot` steps are the catalogue of screens.
void Shots() {
  std::vector<Job> jobs;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(engine::Paths::Program() / "play")) {
    const fs::path& file = entry.path();
    if (file.extension() != ".play" || !engine::Contains(file.string(), only)) continue;
    // The newline before the word limits the match to a step at the start of a line, so a comment
    // that mentions shot doesn't count.
    if (!engine::Contains(engine::ReadFile(file), "\nshot ")) continue;
    // The path is captured by value, because the reference belongs to the iterator's entry and the
    // jobs run after the walk is over.
    jobs.emplace_back([file] {
      PlayScript(file, options, shotFolder);
      return std::string();
    });
  }
  RunInChildren(jobs);
}

// Both tables copy this argument and the next, and a file's globals are set up from top to bottom,
// so the two must stay above kPlay and kShots.
const Argument kSize{"--size", &options.size, "The screen's size, WxH"};
const Argument kCheckRepaint{"--check-repaint", &options.checkRepaint,
                             "Draw every frame, and fail where repainting what changed differs from the whole"};

const Registered<Command> kPlay("play", {"Plays a script from app start",
                                         {{"SCRIPT", &script, "The script"},
                                          {"--data-dir", &dataFolder, "The data folder; a temporary one by default"},
                                          {"--server", &options.server, "A game server in place of the built-in one"},
                                          kSize,
                                          {"--seed", &options.seed, "The random seed"},
                                          {"--debug", &options.debug, "Let the debug options act"},
                                          {"--shots", &playShotFolder,
                                           "Where `shot` steps write; without it they are passed over"},
                                          {"--no-shots", &noShots, "Pass over `shot` steps"},
                                          kCheckRepaint},
                                         Play});

const Registered<Command> kShots("shots", {"Takes a picture of every screen",
                                           {{"DIR", &shotFolder, "Where the pictures go"},
                                            kSize,
                                            {"--only", &only, "Only from scripts whose path holds this text"},
                                            kCheckRepaint},
                                           Shots});

}  // namespace
}  // namespace dev
