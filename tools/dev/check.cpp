#include "dev/check.h"

#include "dev/command.h"
#include "engine/content/blueprint.h"
#include "engine/content/template.h"

namespace dev {
namespace {

// A template with parameters is built through those that use it.
void LoadEverything(Game&) {
  for (const std::string& path : engine::Assets::List("")) {
    engine::Guarded([&] {
      const auto objects = engine::Assets::Find<engine::Template>(path);
      if (objects && !objects->HasParameters()) objects->GetBlueprint().Build();
    });
  }
}

void RunChecks() {
  std::vector<Job> jobs;
  for (const auto& entry : Registered<Check>::All()) {
    jobs.emplace_back([&] {
      Game game({.scene = ""});
      engine::Guarded([&] { entry.second.run(game); });
      const std::vector<std::string> faults = game.UnexpectedErrors();
      if (!faults.empty()) throw engine::Error(engine::Join(faults, "\n"));
      return entry.first;
    });
  }
  Print("Content is sound: " + engine::Join(RunInChildren(jobs), ", "));
}

const Registered<Check> kResources("resources", {LoadEverything});
const Registered<Command> kCheck("check", {"Loads all content and tests the rules between its files", {}, RunChecks});

}  // namespace
}  // namespace dev
