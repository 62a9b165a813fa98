#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/batch.h"

namespace engine {

// What a frame paints on the screen, fingerprinted square by square, to find where it differs from the frame before.
class ScreenTiles {
 public:
  static constexpr int kSide = 32;
  // More pieces than this cost more in draw calls than they spare in fill.
  static constexpr size_t kMostParts = 6;

  // Fingerprints what `batches` paint over `clear`, and returns a few rectangles, apart from each other, that hold
  // every square that differs from the last frame measured: the whole screen after Forget or a change of size.
  std::vector<Rect> Update(Vec2 size, Color clear, std::span<const Batch> batches);
  // The next frame differs everywhere.
  void Forget() { last.clear(); }

 private:
  int columns = 0;
  int rows = 0;
  std::vector<uint64_t> last;
  std::vector<uint64_t> current;
};

}  // namespace engine
