#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/error.h"

namespace engine {

class FileNotFound : public Error {
 public:
  explicit FileNotFound(const std::filesystem::path& file) : Error("{} does not exist", file.string()) {}
};

enum class FileAccess { Normal, OwnerOnly };

bool FileExists(const std::filesystem::path& file);
// Throws FileNotFound, or Error for any other failure.
std::string ReadFile(const std::filesystem::path& file);
// Writes beside the target, flushes, then renames, so that a failure or a crash leaves the old file whole. Throws.
void WriteFile(const std::filesystem::path& file, std::string_view bytes, FileAccess access = FileAccess::Normal);
// A missing file is no failure.
void RemoveFile(const std::filesystem::path& file);
// Keeps a copy of an unreadable file, for its owner is about to replace or delete it. The first is "<name>.damaged",
// later ones "<name>.damaged.1" up to kDamagedCopies - 1; then the newest replaces the last, and the oldest stay.
void SetAside(const std::filesystem::path& file);
// Files that make up one store get one number, so that their copies still belong together.
void SetAsideTogether(const std::vector<std::filesystem::path>& files);
// Where copy `number` of a file goes.
std::filesystem::path DamagedCopy(const std::filesystem::path& file, int number = 0);
bool IsDamagedCopy(const std::filesystem::path& file);
constexpr int kDamagedCopies = 5;

// Claims a data folder for this process, creating it when needed. Throws when it is taken or not writable.
class FolderLock {
 public:
  explicit FolderLock(const std::filesystem::path& folder);
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

 private:
  int descriptor = -1;
};

}  // namespace engine
