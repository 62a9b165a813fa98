#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// The game keeps state in statics, so each launch of it takes a process of its own. Fork before starting a game.
namespace dev {

using Job = std::function<std::string()>;

// Runs each job in a child process, as many at once as there are cores, and returns what they returned, in order.
// When jobs throw or crash, throws with their reasons once all have ended.
std::vector<std::string> RunInChildren(const std::vector<Job>& jobs);
inline std::string RunInChild(const Job& job) { return RunInChildren({job}).front(); }

// Inside a job: returns `result` and ends the process on the spot, as a kill would.
[[noreturn]] void AbandonJob(const std::string& result);

// A new folder that goes with this object.
class TemporaryFolder {
 public:
  TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  ~TemporaryFolder();

  const std::filesystem::path& Path() const { return path; }

 private:
  std::filesystem::path path;
};

}  // namespace dev
