/*
 * Runs programs, spreads jobs over threads, and reads, writes and caches files for the bakers.
 * WriteFile and Cached both write a draft beside the target and then rename it into place, so that
 * another thread or process finds a whole file or none. Cached names a result by the Hash of its
 * recipe, and calls `make` only when that file is not there yet.
 */
#include "baker/jobs.h"

#include <fcntl.h>
#include <openssl/sha.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "engine/core/error.h"

namespace baker {
namespace {

using engine::Error;
using engine::Format;

// A name beside `file` that no other thread or process uses.
fs::path Draft(const fs::path& file) {
  // The name keeps its ending, so a draft of a.flac still ends in .flac. Being in the same folder,
  // it is on the same file system, which the rename needs.
  return file.parent_path() / Format("draft-{}-{}", gettid(), file.filename().string());
}

fs::path FindCacheFolder() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  const char* home = std::getenv("HOME");
  const fs::path folder = (cache && *cache ? fs::path(cache) : fs::path(home ? home : "") / ".cache") / "gravelo-bake";
  // Failing to make the folder is no error yet: the access check below then fails too, and
  // bake-cache in the working directory takes over.
  std::error_code ignored;
  fs::create_directories(folder, ignored);
  if (access(folder.c_str(), W_OK) == 0) return folder;
  fs::create_directories("bake-cache");
  return fs::absolute("bake-cache");
}

}  // namespace

void Run(const std::vector<std::string>& command) {
  std::vector<char*> arguments;
  for (const std::string& word : command) arguments.push_back(const_cast<char*>(word.c_str()));
  arguments.push_back(nullptr);

  int ends[2];
  // Close-on-exec keeps programs started by other threads from inheriting the pipe; one that held
  // the writing end would keep the loop below from seeing the end. The copies made by dup2 do stay
  // open in the child.
  if (pipe2(ends, O_CLOEXEC) != 0) throw Error("cannot run {}: {}", command[0], std::strerror(errno));
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
  pid_t child = 0;
  const int failure = posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // Our own writing end must go before reading, or read() would wait forever. If the spawn failed,
  // nobody holds that end any more and the loop ends at once.
  close(ends[1]);

  std::string printed;
  char buffer[4096];
  // Reads to the end before waiting: a child that fills the pipe blocks until somebody empties it,
  // and so would never exit.
  for (ssize_t count; (count = read(ends[0], buffer, sizeof buffer)) > 0;) printed.append(buffer, count);
  close(ends[0]);
  if (failure) throw Error("cannot run {}: {}", command[0], std::strerror(failure));
  int status = 0;
  // A status other than 0 covers both a failing exit code and death by a signal.
  if (waitpid(child, &status, 0) < 0 || status != 0) throw Error("{} failed: {}", command[0], engine::Trim(printed));
}

void InParallel(size_t count, const std::function<void(size_t)>& job) {
  std::atomic<size_t> next = 0;
  std::mutex mutex;
  std::set<std::string> failures;
  const auto work = [&] {
    // Each thread claims the next index until they run out, in ascending order, so that a slow job
    // holds up only its own thread.
    for (size_t index; (index = next++) < count;) {
      try {
        job(index);
      } catch (const std::exception& error) {
        const std::lock_guard lock(mutex);
        failures.insert(error.what());
      }
    }
  };
  std::vector<std::jthread> workers;
  // No more threads than jobs, and at least one where the number of cores is reported as 0. With
  // no jobs, none starts.
  while (workers.size() < std::min<size_t>(count, std::max(1u, std::thread::hardware_concurrency()))) {
    workers.emplace_back(work);
  }
  // Destroying the jthreads joins them, so `failures` can be read below without the lock. Being a
  // set, it holds equal messages once, and sorted.
  workers.clear();
  if (!failures.empty()) throw Error(engine::Join(std::vector(failures.begin(), failures.end()), "\n"));
}

std::string Hash(std::string_view bytes) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
  std::string digits;
  // Half of the digest: 16 bytes at two digits each.
  for (int i = 0; i < 16; ++i) digits += Format("{:02x}", digest[i]);
  return digits;
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw Error("cannot read {}", file.string());
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return std::move(bytes).str();
}

void WriteFile(const fs::path& file, std::string_view bytes) {
  if (fs::exists(file) && ReadFile(file) == bytes) return;
  fs::create_directories(file.parent_path());
  const fs::path draft = Draft(file);
  if (!(std::ofstream(draft, std::ios::binary) << bytes << std::flush)) throw Error("cannot write {}", file.string());
  fs::rename(draft, file);
}

std::vector<fs::path> FindFiles(const fs::path& folder, std::string_view extension) {
  std::vector<fs::path> files;
  if (!fs::is_directory(folder)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file() && entry.path().native().ends_with(extension)) files.push_back(entry.path());
  }
  std::ranges::sort(files);
  return files;
}

void RemoveOthers(const fs::path& folder, const std::set<fs::path>& keep) {
  // The list is complete before the first removal. Paths are compared as written, so `keep` must
  // be built from the same `folder`. Emptied folders stay.
  for (const fs::path& file : FindFiles(folder, "")) {
    if (!keep.contains(file)) fs::remove(file);
  }
}

fs::path Cached(std::string_view recipe, std::string_view extension, const std::function<void(const fs::path&)>& make) {
  static const fs::path folder = FindCacheFolder();
  const fs::path file = folder / (Hash(recipe) + std::string(extension));
  if (fs::exists(file)) return file;
  const fs::path draft = Draft(file);
  try {
    make(draft);
  } catch (...) {
    // A failed `make` leaves nothing in the cache, so the next call tries again.
    fs::remove(draft);
    throw;
  }
  fs::rename(draft, file);
  return file;
}

}  // namespace baker
