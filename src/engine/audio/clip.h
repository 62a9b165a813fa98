#pragma once

#include <filesystem>

#include "engine/content/assets.h"

namespace engine {

// A baked sound or tune. Nothing is decoded until it is heard.
class Clip : public Asset {
 public:
  explicit Clip(std::filesystem::path file);

  const std::filesystem::path& File() const { return file; }
  // In seconds.
  double Length() const { return length; }

 private:
  std::filesystem::path file;
  double length;
};

}  // namespace engine
