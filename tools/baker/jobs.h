#pragma once

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// What the bakers share. Every failure is an engine::Error.
namespace baker {

namespace fs = std::filesystem;

// Runs a program without a shell. A failure carries what the program printed.
void Run(const std::vector<std::string>& command);
// Calls `job` for 0..count-1 on every core; all jobs run, then the failures are thrown together, a line each.
void InParallel(size_t count, const std::function<void(size_t)>& job);

// 32 hexadecimal digits.
std::string Hash(std::string_view bytes);
std::string ReadFile(const fs::path& file);
// Makes the folder, and never leaves half a file. A file that already holds `bytes` is left alone.
void WriteFile(const fs::path& file, std::string_view bytes);
// The files under `folder` that end in `extension`, sorted; none when there is no such folder.
std::vector<fs::path> FindFiles(const fs::path& folder, std::string_view extension);
// Removes every file under `folder` but those in `keep`.
void RemoveOthers(const fs::path& folder, const std::set<fs::path>& keep);

// The file that `make` produces for `recipe` (everything that the result depends on), from the user's cache when any
// checkout made it before. `make` writes to the path that it is given, which ends in `extension`.
fs::path Cached(std::string_view recipe, std::string_view extension, const std::function<void(const fs::path&)>& make);

}  // namespace baker
