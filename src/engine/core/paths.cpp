/*
 * Works out the folders of the program, its content and its data. Program and Root are found once
 * and kept; Content falls back to a folder under Root, while Data throws until SetData has
 * succeeded.
 */
#include "engine/core/paths.h"

#include <unistd.h>

#include "engine/core/error.h"

namespace engine {
namespace {

// Empty means not set. Neither path has a lock, so set them before other threads read them.
std::filesystem::path content;
std::filesystem::path data;

}  // namespace

const std::filesystem::path& Paths::Program() {
  static const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  return folder;
}

const std::filesystem::path& Paths::Root() {
  static const std::filesystem::path folder = [] {
    std::filesystem::path shared = Program().parent_path() / "share/gravelo";
    std::error_code unreadable;
    return std::filesystem::is_directory(shared / "content", unreadable) ? shared : Program();
  }();
  return folder;
}

const std::filesystem::path& Paths::Content() {
  static const std::filesystem::path byDefault = Root() / "content";
  return content.empty() ? byDefault : content;
}

const std::filesystem::path& Paths::Data() {
  if (data.empty()) throw Error("no data folder is set");
  return data;
}

void Paths::SetContent(std::filesystem::path folder) { content = std::move(folder); }

void Paths::SetData(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // An existing folder passes the creation step even when it is read-only, hence this check.
  if (!error && access(folder.c_str(), W_OK | X_OK) != 0) error.assign(errno, std::generic_category());
  if (error) throw Error("cannot write to the data folder {}: {}", folder.string(), error.message());
  // Made absolute so that a later change of working directory does not move it.
  data = std::filesystem::absolute(folder);
}

}  // namespace engine
