#pragma once

#include <filesystem>

namespace engine {

// Where things are. The Runtime sets the folders before any system starts.
class Paths {
 public:
  // The running program's folder.
  static const std::filesystem::path& Program();
  // The folder of content/ and baked/: ../share/gravelo once installed, else the program's own (a build folder).
  static const std::filesystem::path& Root();
  static const std::filesystem::path& Content();
  static std::filesystem::path Baked() { return Root() / "baked"; }
  // The player's data folder; throws while none is set.
  static const std::filesystem::path& Data();

  static void SetContent(std::filesystem::path folder);
  // Creates the folder; throws when it cannot be written.
  static void SetData(const std::filesystem::path& folder);
};

}  // namespace engine
