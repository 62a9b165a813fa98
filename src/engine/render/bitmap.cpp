/*
 * Holds RGBA pictures in memory, reads and writes them as PNG with libpng's simplified interface,
 * and cuts pieces out of them. Loading and cropping go through the sized constructor, which bounds
 * the memory they take. Failures are thrown as `Error`.
 */
#include "engine/render/bitmap.h"

#include <png.h>

#include <cstring>
#include <fstream>

#include "engine/core/error.h"

namespace engine {
namespace {

constexpr int kLargestSide = 16384;

struct Png : png_image {
  Png() : png_image{.version = PNG_IMAGE_VERSION} {}
  // Frees libpng's state on each way out, also when the `Bitmap` constructor throws in the middle
  // of a load.
  ~Png() { png_image_free(this); }
};

}  // namespace

Bitmap::Bitmap(int width, int height) : width(width), height(height) {
  if (std::min(width, height) < 1 || std::max(width, height) > kLargestSide) {
    throw Error("a picture cannot measure {}x{}", width, height);
  }
  // New bytes are zero, so what `Crop` does not fill stays transparent.
  bytes.resize(size_t{4} * width * height);
}

Bitmap Bitmap::LoadPng(const std::filesystem::path& file) {
  Png png;
  if (png_image_begin_read_from_file(&png, file.c_str())) {
    png.format = PNG_FORMAT_RGBA;
    Bitmap bitmap(Saturate(png.width), Saturate(png.height));
    if (png_image_finish_read(&png, nullptr, bitmap.bytes.data(), 0, nullptr)) return bitmap;
  }
  throw Error("cannot read {}: {}", file.string(), png.message);
}

Color Bitmap::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) throw Error("no pixel at {}, {}", x, y);
  const uint8_t* pixel = Row(y) + x * 4;
  return {pixel[0] / 255.0f, pixel[1] / 255.0f, pixel[2] / 255.0f, pixel[3] / 255.0f};
}

Bitmap Bitmap::Crop(int left, int top, int columns, int rows) const {
  Bitmap piece(columns, rows);
  const int from = std::max(left, 0);
  const int to = std::min(SaturatingAdd(left, columns), width);
  // With `left` -2 and 5 columns, source columns 0 to 2 land from column 2 of the piece on.
  // Without `from < to`, a negative width would become a huge size in `memcpy`.
  for (int y = std::max(top, 0); from < to && y < std::min(SaturatingAdd(top, rows), height); ++y) {
    std::memcpy(piece.Row(y - top) + (from - left) * 4, Row(y) + from * 4, (to - from) * size_t{4});
  }
  return piece;
}

std::string Bitmap::EncodePng() const {
  Png png;
  png.width = width;
  png.height = height;
  png.format = PNG_FORMAT_RGBA;
  png.flags = PNG_IMAGE_FLAG_FAST;
  // An upper bound, so one write is enough; libpng then sets `size` to the bytes used.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
  std::string encoded(size, '\0');
  if (!png_image_write_to_memory(&png, encoded.data(), &size, 0, bytes.data(), 0, nullptr)) {
    throw Error("cannot encode a picture: {}", png.message);
  }
  encoded.resize(size);
  return encoded;
}

void Bitmap::SavePng(const std::filesystem::path& file) const {
  // Flushed before the test, so that a failure to write buffered bytes counts too.
  if (!(std::ofstream(file, std::ios::binary) << EncodePng() << std::flush))
    throw Error("cannot write {}", file.string());
}

}  // namespace engine
