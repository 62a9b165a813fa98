/*
 * Runs jobs in forked copies of this process and collects their strings through files in a
 * temporary folder, one file to a job. The parent starts children while there is room and
 * otherwise waits for one to end, then reads its file and its exit status. A job that throws
 * leaves its message in that same file, and the status tells the message from a result.
 */
#include "dev/process.h"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <map>
#include <thread>

#include "engine/core/error.h"

namespace dev {
namespace {

constexpr int kJobThrew = 3;

// Where the running job leaves its result or its reason.
std::filesystem::path resultFile;

void LeaveResult(const std::string& result) { std::ofstream(resultFile, std::ios::binary) << result; }

[[noreturn]] void RunJob(const Job& job) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  int status = 0;
  try {
    LeaveResult(job());
  } catch (const std::exception& error) {
    LeaveResult(error.what());
    status = kJobThrew;
  }
  // std::exit doesn't unwind the stack, so the child's copy of the parent's TemporaryFolder isn't
  // destroyed and the folder stays for the other jobs.
  std::exit(status);
}

}  // namespace

std::vector<std::string> RunInChildren(const std::vector<Job>& jobs) {
  const TemporaryFolder folder;
  const auto fileOf = [&](size_t job) { return folder.Path() / std::to_string(job); };
  std::vector<std::string> results(jobs.size()), reasons;
  std::map<pid_t, size_t> running;

  for (size_t next = 0; next < jobs.size() || !running.empty();) {
    // hardware_concurrency may return 0, and without the floor of 1 no job would start.
    if (next < jobs.size() && running.size() < std::max(1u, std::thread::hardware_concurrency())) {
      // Text still buffered at the fork would be copied into the child and could be printed twice.
      std::fflush(nullptr);
      const pid_t child = fork();
      if (child < 0) throw engine::Error("cannot start a process: {}", std::strerror(errno));
      if (child == 0) {
        resultFile = fileOf(next);
        RunJob(jobs[next]);
      }
      running[child] = next++;
      continue;
    }

    int status = 0;
    const auto ended = running.extract(wait(&status));
    if (!ended) continue;
    std::ifstream stream(fileOf(ended.mapped()), std::ios::binary);
    std::string& result = results[ended.mapped()].assign(std::istreambuf_iterator<char>(stream), {});
    if (WIFSIGNALED(status)) {
      reasons.push_back(engine::Format("the game crashed: {}", strsignal(WTERMSIG(status))));
    } else if (const int code = WEXITSTATUS(status)) {
      reasons.push_back(code == kJobThrew ? result : engine::Format("the game ended with status {}", code));
    }
  }
  if (!reasons.empty()) throw engine::Error(engine::Join(reasons, "\n"));
  return results;
}

void AbandonJob(const std::string& result) {
  LeaveResult(result);
  _exit(0);
}

TemporaryFolder::TemporaryFolder() {
  std::string pattern = std::filesystem::temp_directory_path() / "gravelo-XXXXXX";
  // mkdtemp fills in the X's in place, so the path is taken from pattern after the call.
  if (!mkdtemp(pattern.data())) throw engine::Error("cannot make a temporary folder: {}", std::strerror(errno));
  path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

}  // namespace dev
