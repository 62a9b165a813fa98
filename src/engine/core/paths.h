#pragma once

#include <filesystem>

namespace engine {

// Where things are. The Runtime sets the folders before any system starts.
class Paths {
 public:
  // The running program's folder. Content and baked content lie beside it by default.
  static const std::filesystem::path& Program();
  static const std::filesystem::path& Content();
  static std::filesystem::path Baked() { return Program() / "baked"; }
  // The player's data folder; throws while none is set.
  static const std::filesystem::path& Data();

  static void SetContent(std::filesystem::path folder);
  // Creates the folder; throws when it cannot be written.
  static void SetData(const std::filesystem::path& folder);
};

}  // namespace engine
