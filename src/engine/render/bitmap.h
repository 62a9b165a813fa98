#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/color.h"

namespace engine {

// RGBA pixels in memory, top row first, not premultiplied.
class Bitmap {
 public:
  Bitmap(int width, int height);
  static Bitmap LoadPng(const std::filesystem::path& file);

  int Width() const { return width; }
  int Height() const { return height; }
  uint8_t* Row(int y) { return bytes.data() + static_cast<size_t>(y) * width * 4; }
  const uint8_t* Row(int y) const { return bytes.data() + static_cast<size_t>(y) * width * 4; }
  Color Pixel(int x, int y) const;

  // What lies outside this bitmap is transparent in the result.
  Bitmap Crop(int left, int top, int columns, int rows) const;
  std::string EncodePng() const;
  void SavePng(const std::filesystem::path& file) const;

 private:
  int width;
  int height;
  std::vector<uint8_t> bytes;
};

}  // namespace engine
