#pragma once

#include "baker/canvas.h"

namespace baker {

// One picture to bake: an SVG file, or one variant of it.
struct SvgSource {
  // An error names the file.
  static std::vector<SvgSource> Read(const fs::path& content, const fs::path& file);
  Canvas Render() const;

  fs::path file;
  fs::path stylesheet;  // of a variant
  float scale = 1;
  std::string hash;            // of everything that its pixels and facts depend on
  engine::BakedPicture facts;  // those that the root element gives
};

}  // namespace baker
