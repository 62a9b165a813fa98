/*
 * Reads, replaces and deletes whole files through POSIX calls, sets damaged ones aside under
 * numbered names, and locks a data folder. OpenFile closes descriptors on every way out, and
 * LastError turns errno into an exception, so it has to be called before anything else can change
 * errno.
 */
#include "engine/storage/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Close-on-exec, so that neither a started browser nor a restarted game inherits it.
struct OpenFile {
  OpenFile(const fs::path& file, int flags, mode_t mode = 0666)
      : descriptor(open(file.c_str(), flags | O_CLOEXEC, mode)) {}
  // A copy would close the same descriptor twice.
  OpenFile(const OpenFile&) = delete;
  ~OpenFile() {
    if (descriptor >= 0) close(descriptor);
  }

  int descriptor;
};

Error LastError(std::string_view verb, const fs::path& file) {
  const std::string reason = std::generic_category().message(errno);
  return Error("cannot {} {}: {}", verb, file.string(), reason);
}

// One write may take only part of the bytes, so the rest is offered again; an interrupted call is
// repeated.
bool WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno != EINTR) return false;
    if (written > 0) bytes.remove_prefix(written);
  }
  return true;
}

}  // namespace

bool FileExists(const fs::path& file) {
  std::error_code ignored;
  return fs::exists(file, ignored);
}

std::string ReadFile(const fs::path& file) {
  const OpenFile in(file, O_RDONLY);
  if (in.descriptor < 0 && errno == ENOENT) throw FileNotFound(file);
  if (in.descriptor < 0) throw LastError("read", file);
  std::string bytes;
  char buffer[16384];
  // A count of zero is the end of the file. An interrupted read gives -1 and goes round again.
  while (const ssize_t count = read(in.descriptor, buffer, sizeof buffer)) {
    if (count < 0 && errno != EINTR) throw LastError("read", file);
    if (count > 0) bytes.append(buffer, count);
  }
  return bytes;
}

void WriteFile(const fs::path& file, std::string_view bytes, FileAccess access) {
  const fs::path draft = fs::path(file) += ".tmp";
  // A draft left by a crash would make O_EXCL fail. Creating the file anew also makes sure that
  // the access mode applies, since open ignores it for an existing file.
  unlink(draft.c_str());
  const OpenFile out(draft, O_WRONLY | O_CREAT | O_EXCL, access == FileAccess::OwnerOnly ? 0600 : 0666);
  if (out.descriptor < 0 || !WriteAll(out.descriptor, bytes) || fdatasync(out.descriptor) != 0 ||
      rename(draft.c_str(), file.c_str()) != 0) {
    // Built before the unlink, which may overwrite errno.
    const Error error = LastError("write", file);
    unlink(draft.c_str());
    throw error;
  }
}

void RemoveFile(const fs::path& file) {
  if (unlink(file.c_str()) != 0 && errno != ENOENT) throw LastError("delete", file);
}

fs::path DamagedCopy(const fs::path& file, int number) {
  fs::path copy = fs::path(file) += ".damaged";
  return number == 0 ? copy : copy += "." + std::to_string(number);
}

// Matches the mark anywhere in the name, so numbered copies count too.
bool IsDamagedCopy(const fs::path& file) { return file.filename().string().find(".damaged") != std::string::npos; }

void SetAside(const fs::path& file) { SetAsideTogether({file}); }

void SetAsideTogether(const std::vector<fs::path>& files) {
  // The first damage may be the one that still holds the progress, so earlier copies are never replaced.
  int number = 0;
  // One taken name moves the whole group on: if only the first of two files has a ".damaged", both
  // go to ".damaged.1". The search stops at 4 even when that is taken.
  while (number < kDamagedCopies - 1 &&
         std::ranges::any_of(files, [&](const fs::path& file) { return FileExists(DamagedCopy(file, number)); })) {
    ++number;
  }
  for (const fs::path& file : files) {
    const fs::path copy = DamagedCopy(file, number);
    std::error_code error;
    // A copy left in the last place by an earlier damage must not pass for one of this file.
    fs::remove(copy, error);
    fs::copy_file(file, copy, error);
    // What cannot even be opened can still be moved.
    if (error) fs::rename(file, copy, error);
  }
}

FolderLock::FolderLock(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) throw Error("cannot create the data folder {}: {}", folder.string(), error.message());
  OpenFile lock(folder / "lock", O_RDWR | O_CREAT);
  // The folder is tested as well, because an existing lock file can be writable in a folder that
  // takes no new files.
  if (lock.descriptor < 0 || access(folder.c_str(), W_OK) != 0) throw LastError("write to the data folder", folder);
  // LOCK_NB makes a taken lock fail at once instead of waiting for its holder.
  if (flock(lock.descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    throw Error("the data folder {} is in use by another process", folder.string());
  }
  // Takes the descriptor from `lock`, whose destructor would otherwise close it and so release the
  // lock. It stays open as long as this object lives.
  descriptor = std::exchange(lock.descriptor, -1);
}

FolderLock::~FolderLock() { close(descriptor); }

}  // namespace engine
