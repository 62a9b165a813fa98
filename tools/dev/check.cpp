/*
 * Runs the registered content checks, each as a job with a game of its own, and gathers their
 * faults into one error. A check reports by logging or throwing; CheckContent then turns what the
 * game logged into an exception that ends the job. CheckKeys and CheckNumbering log a fault for an
 * offending entry and carry on, so that one run shows as many faults as it can.
 */
#include "dev/check.h"

#include <map>

#include "dev/command.h"
#include "engine/content/blueprint.h"
#include "engine/content/read.h"
#include "engine/content/template.h"

namespace dev {
namespace {

// A template with parameters is built through those that use it.
void LoadEverything(Game&) {
  for (const std::string& path : engine::Assets::List("")) {
    // Guarded for each path, not around the loop, so that one broken file does not keep the rest
    // from being loaded.
    engine::Guarded([&] {
      const auto objects = engine::Assets::Find<engine::Template>(path);
      if (objects && !objects->HasParameters()) objects->GetBlueprint().Build();
    });
  }
}

std::string content;

const Registered<Check> kResources("resources", {LoadEverything});
const Registered<Command> kCheck("check", {"Loads all content and tests the rules between its files",
                                           {{"--content", &content, "Another content folder"}},
                                           [] { Print("Content is sound: " + CheckContent(content)); }});

}  // namespace

bool CheckKeys(const engine::Node& design, const std::vector<std::string>& known, bool all) {
  for (const auto& [key, value] : design.Entries()) {
    if (std::ranges::count(known, key.Text())) continue;
    const std::string nearest = engine::Nearest(key, known);
    nearest.empty() ? Fault(value, "unknown key \"{}\"", key)
                    : Fault(value, "unknown key \"{}\"; the nearest known one is \"{}\"", key, nearest);
  }
  // Only a missing key makes the result false. An unknown key is logged above, but the result
  // stays true.
  bool whole = true;
  for (const std::string& key : known) {
    if (!all || design.Find(key)) continue;
    Fault(design, "\"{}\" is missing", key);
    whole = false;
  }
  return whole;
}

// With count 3 and the numbers 0, 2, 2, 3, the second 2 is reported with the file that took it
// first, and 3 as out of range. Numbers that no file uses are not reported.
void CheckNumbering(const std::vector<const engine::Node*>& files, const std::string& key, int count) {
  std::map<int, const engine::Node*> taken;
  for (const engine::Node* file : files) {
    const engine::Node& value = (*file)[key];
    const int number = value.As<int>();
    if (number < 0 || number >= count) {
      Fault(value, "\"{}\" {} is not one of 0 to {}", key, number, count - 1);
    } else if (const auto [other, fresh] = taken.emplace(number, &value); !fresh) {
      Fault(value, "\"{}\" {} is taken by {}", key, number, other->second->File());
    }
  }
}

std::string CheckContent(const std::filesystem::path& folder) {
  std::vector<Job> jobs;
  for (const auto& entry : Registered<Check>::All()) {
    jobs.emplace_back([&] {
      Game game({.scene = "", .contentFolder = folder});
      engine::Guarded([&] { entry.second.run(game); });
      const std::vector<std::string> faults = game.UnexpectedErrors();
      if (!faults.empty()) throw engine::Error(engine::Join(faults, "\n"));
      return entry.first;
    });
  }
  try {
    return engine::Join(RunInChildren(jobs), ", ");
  } catch (const engine::Error& error) {
    // A fault that stops the game from starting fails every check alike: say it once.
    std::vector<std::string> faults;
    for (const std::string& fault : engine::Split(error.what(), '\n')) {
      // Keeps the first of equal lines, in the order in which they came.
      if (!std::ranges::count(faults, fault)) faults.push_back(fault);
    }
    throw engine::Error(engine::Join(faults, "\n"));
  }
}
}  // namespace dev
