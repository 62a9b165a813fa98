/*
 * Reads pictures and finds out which parts of them are solid, plain, clear or detailed, so that
 * they can be cut, copied and packed with their smaller levels. Row 0 is the bottom row, and
 * colours are already multiplied by their alpha; LoadPng brings both about, and later steps such
 * as Halved build on it. EmptyArea and OpaqueAreas turn the picture into a flat mask, row after
 * row, and hand it to LargestArea. Areas leave out their far edges, so x + width is the first
 * column outside.
 */
#include "baker/canvas.h"

#include <stb_image.h>
#include <zstd.h>

#include <algorithm>
#include <bit>
#include <functional>
#include <memory>
#include <unordered_map>

#include "engine/core/error.h"

namespace baker {

Canvas Canvas::LoadPng(const fs::path& file) {
  int width = 0;
  int height = 0;
  const std::unique_ptr<stbi_uc, void (*)(void*)> bytes(stbi_load(file.c_str(), &width, &height, nullptr, 4),
                                                        stbi_image_free);
  if (!bytes) throw engine::Error("cannot read {}", file.string());
  Canvas canvas(width, height);
  const stbi_uc* from = bytes.get();
  // The file's first row is the top one, so `from` runs straight on while y counts down.
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x, from += 4) {
      // The 127 rounds to the nearest: 200 at alpha 128 becomes 100, and at alpha 255 it stays
      // 200.
      const auto weigh = [&](int channel) { return static_cast<uint8_t>((from[channel] * from[3] + 127) / 255); };
      canvas.At(x, y) = {weigh(0), weigh(1), weigh(2), from[3]};
    }
  }
  return canvas;
}

bool Canvas::IsOpaque() const {
  return std::ranges::all_of(pixels, [](const Pixel& pixel) { return pixel[3] == 255; });
}

// Shrinks the picture from each side whose edge has a pixel that is not opaque, then checks what is left.
std::optional<Area> Canvas::SolidArea(int margin) const {
  int left = 0, bottom = 0, right = width, top = height;
  const auto opaque = [&](int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        if (At(x, y)[3] != 255) return false;
      }
    }
    return true;
  };
  // Each round takes at most one row or column off every side. A side is tested against what the
  // cuts before it left, so the later tests first check that something remains.
  for (bool shrunk = true; shrunk && left < right && bottom < top;) {
    shrunk = false;
    if (!opaque(left, bottom, right, bottom + 1)) ++bottom, shrunk = true;
    if (bottom < top && !opaque(left, top - 1, right, top)) --top, shrunk = true;
    if (bottom < top && !opaque(left, bottom, left + 1, top)) ++left, shrunk = true;
    if (left < right && bottom < top && !opaque(right - 1, bottom, right, top)) --right, shrunk = true;
  }
  left += margin, bottom += margin, right -= margin, top -= margin;
  // Solid edges say nothing about the middle, so the rest is searched in full; a single hole gives
  // no area. With a margin of 4, a 30 by 30 solid part yields 22 by 22, and one below 16 on a side
  // yields nothing.
  if (right - left < 2 * margin || top - bottom < 2 * margin || !opaque(left, bottom, right, top)) return std::nullopt;
  return Area{left, bottom, right - left, top - bottom};
}

std::optional<Canvas::Pixel> Canvas::SolidColour(Area area) const {
  if (area.width <= 0 || area.height <= 0) return std::nullopt;
  const Pixel first = At(area.x, area.y);
  if (first[3] != 255) return std::nullopt;
  for (int y = area.y; y < area.y + area.height; ++y) {
    for (int x = area.x; x < area.x + area.width; ++x) {
      if (At(x, y) != first) return std::nullopt;
    }
  }
  return first;
}

Area Canvas::UsedArea(int margin) const {
  int left = width, bottom = height, right = 0, top = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (At(x, y)[3] == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x + 1);
      bottom = std::min(bottom, y);
      top = y + 1;
    }
  }
  if (top == 0) return {0, 0, 1, 1};
  left = std::max(left - margin, 0);
  bottom = std::max(bottom - margin, 0);
  return {left, bottom, std::min(right + margin, width) - left, std::min(top + margin, height) - bottom};
}

std::array<int, 4> Canvas::EmptyCorners(Area area, int margin) const {
  std::array<int, 4> nearest;
  nearest.fill(area.width + area.height);
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width; ++x) {
      if (At(area.x + x, area.y + y)[3] == 0) continue;
      const int left = x, right = area.width - 1 - x, bottom = y, top = area.height - 1 - y;
      // Steps across plus steps up or down from each corner, starting at the lower left and going
      // round anticlockwise. The smallest sum tells how large a triangle can be cut off without
      // touching a used pixel.
      const std::array<int, 4> distances{left + bottom, right + bottom, right + top, left + top};
      for (size_t i = 0; i < nearest.size(); ++i) nearest[i] = std::min(nearest[i], distances[i]);
    }
  }
  // A pixel is a diagonal step of 1.5 from the cut, and the coarser levels blur the edge by as much again.
  const int spare = 3 * margin;
  // With a margin of 2, a distance of 20 leaves a cut of 14. Half the shorter side is the limit,
  // so that cuts at neighbouring corners do not overlap.
  for (int& corner : nearest) corner = std::clamp(corner - spare, 0, std::min(area.width, area.height) / 2);
  return nearest;
}

namespace {

// The largest rectangle of set pixels, neither side shorter than `leastSide`: each row's runs of set pixels upwards
// are a histogram, and the largest rectangles under it end at that row.
Area LargestArea(const std::vector<uint8_t>& set, int width, int height, int leastSide) {
  Area best;
  std::vector<int> runs(width, 0);
  std::vector<int> stack;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) runs[x] = set[static_cast<size_t>(y) * width + x] ? runs[x] + 1 : 0;
    stack.clear();
    for (int x = 0; x <= width; ++x) {
      // A run of 0 beyond the last column empties the stack, so that rectangles reaching the right
      // edge are measured too.
      const int run = x < width ? runs[x] : 0;
      while (!stack.empty() && runs[stack.back()] >= run) {
        const int tall = runs[stack.back()];
        stack.pop_back();
        // What is left on top of the stack is the nearest shorter column, so the rectangle begins
        // just after it. For runs 2, 3, 3, 1 the second 3 is taken off at x = 3 with left = 1: 3
        // high, 2 wide.
        const int left = stack.empty() ? 0 : stack.back() + 1;
        if (tall >= leastSide && x - left >= leastSide && tall * (x - left) > best.width * best.height) {
          best = {left, y - tall + 1, x - left, tall};
        }
      }
      stack.push_back(x);
    }
  }
  return best;
}

}  // namespace

Area Canvas::EmptyArea(int margin) const {
  // Whether each pixel is clear as far as `margin` along its row, then along its column too.
  std::vector<uint8_t> clear(pixels.size());
  for (int y = 0; y < height; ++y) {
    // Starts far enough away that the left edge does not count as used; the right edge does not
    // either.
    for (int x = 0, lastUsed = -margin - 1; x < width; ++x) {
      if (At(x, y)[3] > 0) {
        lastUsed = x;
        for (int back = std::max(0, x - margin); back < x; ++back) clear[y * width + back] = 0;
      }
      clear[y * width + x] = x - lastUsed > margin;
    }
  }
  std::vector<uint8_t> clearAround(pixels.size());
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      bool all = true;
      // Clear along each of these rows means clear in the whole square around the pixel; rows
      // outside the picture are skipped.
      for (int near = std::max(0, y - margin); all && near <= std::min(height - 1, y + margin); ++near) {
        all = clear[near * width + x] != 0;
      }
      clearAround[y * width + x] = all;
    }
  }
  return LargestArea(clearAround, width, height, 1);
}

std::vector<Area> Canvas::OpaqueAreas(size_t most, int leastSide) const {
  if (IsOpaque()) return {{0, 0, width, height}};
  std::vector<uint8_t> opaque(pixels.size());
  for (size_t i = 0; i < pixels.size(); ++i) opaque[i] = pixels[i][3] == 255;
  std::vector<Area> areas;
  while (areas.size() < most) {
    const Area area = LargestArea(opaque, width, height, leastSide);
    if (area.width == 0) break;
    areas.push_back(area);
    for (int y = area.y; y < area.y + area.height; ++y) {
      // Takes the area out of the mask, so that later ones cannot overlap it and are never larger.
      std::fill_n(opaque.begin() + static_cast<ptrdiff_t>(y) * width + area.x, area.width, 0);
    }
  }
  return areas;
}

Canvas::Details Canvas::FindDetails(int margin) const {
  std::unordered_map<uint32_t, int> counts;
  for (const Pixel& pixel : pixels) ++counts[std::bit_cast<uint32_t>(pixel)];
  Details details{std::bit_cast<Pixel>(
      std::ranges::max_element(counts, {}, [](const auto& count) { return count.second; })->first)};
  // What is not that colour, or is that near to it, around the edges too since the picture repeats.
  std::vector<uint8_t> marked(pixels.size());
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (At(x, y) == details.colour) continue;
      // Adding the size before the remainder keeps it from going negative: with a width of 64 and
      // a margin of 2, x = 0 marks columns 62 and 63 too. The margin must not exceed either side.
      for (int dy = -margin; dy <= margin; ++dy) {
        for (int dx = -margin; dx <= margin; ++dx)
          marked[(y + dy + height) % height * width + (x + dx + width) % width] = 1;
      }
    }
  }
  // One rectangle around each patch of marked pixels, without going around the edges.
  std::vector<int> pending;
  for (int start = 0; start < engine::Count(marked); ++start) {
    if (marked[start] != 1) continue;
    Area around{start % width, start / width, 1, 1};
    int right = around.x + 1, top = around.y + 1;
    // 1 is marked and 2 is already taken. The change comes before the push, so that no pixel is
    // pushed twice.
    marked[start] = 2;
    pending.assign(1, start);
    while (!pending.empty()) {
      const int at = pending.back();
      pending.pop_back();
      const int x = at % width, y = at / width;
      around.x = std::min(around.x, x), around.y = std::min(around.y, y);
      right = std::max(right, x + 1), top = std::max(top, y + 1);
      for (const auto& [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
        if (nx < 0 || ny < 0 || nx >= width || ny >= height || marked[ny * width + nx] != 1) continue;
        marked[ny * width + nx] = 2;
        pending.push_back(ny * width + nx);
      }
    }
    around.width = right - around.x;
    around.height = top - around.y;
    details.areas.push_back(around);
  }
  return details;
}

std::vector<engine::PictureColumn> Canvas::Columns() const {
  constexpr int kColumnWidth = 16;
  constexpr int kBlur = 3;  // how far filtering carries a pixel
  constexpr int kLeastGap = 12;
  const int count = std::max(1, width / kColumnWidth);
  std::vector<engine::PictureColumn> columns;
  for (int column = 0; column < count; ++column) {
    const int left = column * width / count - kBlur;
    const int right = (column + 1) * width / count + kBlur;
    const auto at = [&](int x, int y) { return At((x + width * kBlur) % width, y); };
    int bottom = height, solidTop = height, top = 0;
    int plainTop = at(left, 0)[3] == 255 ? height : 0;
    std::vector<std::pair<int, int>> gaps;  // rows with nothing in them, from and to
    for (int y = 0; y < height; ++y) {
      bool filled = false;
      for (int x = left; x < right; ++x) {
        const Pixel& pixel = at(x, y);
        if (pixel != at(left, 0)) plainTop = std::min(plainTop, y - kBlur);
        if (pixel[3] < 255) solidTop = std::min(solidTop, y - kBlur);
        filled |= pixel[3] > 0;
      }
      if (!filled) continue;
      // Both ends are drawn in by the blur: with rows 10 and 29 filled and none between, top is 14
      // and the gap runs to 26, just long enough. Clear rows below the first filled one are no
      // gap.
      if (top > 0 && y - kBlur - top >= kLeastGap) gaps.emplace_back(top, y - kBlur);
      bottom = std::min(bottom, y - kBlur);
      top = y + 1 + kBlur;
    }
    const auto share = [&](int y) { return engine::Clamp01(static_cast<float>(y) / height); };
    engine::PictureColumn& added = columns.emplace_back();
    // In an empty column bottom is still the height and top 0, so the smaller is taken and both
    // become 0.
    added.bottom = share(std::min(bottom, top));
    added.solidTop = share(solidTop);
    added.top = share(top);
    // The two widest gaps, lowest first.
    std::ranges::sort(gaps, std::greater{}, [](const auto& gap) { return gap.second - gap.first; });
    gaps.resize(std::min<size_t>(gaps.size(), added.gaps.size()));
    std::ranges::sort(gaps);
    for (size_t i = 0; i < gaps.size(); ++i) added.gaps[i] = {share(gaps[i].first), share(gaps[i].second)};
    if (plainTop <= 0) continue;
    const Pixel& plain = at(left, 0);
    added.plainTop = share(plainTop);
    added.plain = {plain[0] / 255.0f, plain[1] / 255.0f, plain[2] / 255.0f, 1};
  }
  return columns;
}

void Canvas::Paste(const Canvas& source, Area area, Area cell, int inset) {
  for (int y = 0; y < cell.height; ++y) {
    const int sourceY = area.y + std::clamp(y - inset, 0, area.height - 1);
    for (int x = 0; x < cell.width; ++x) {
      // With an inset of 2, cell columns 0, 1 and 2 all show the area's first column. The repeated
      // edge keeps filtering away from whatever lies next to the cell.
      At(cell.x + x, cell.y + y) = source.At(area.x + std::clamp(x - inset, 0, area.width - 1), sourceY);
    }
  }
}

Canvas Canvas::Halved() const {
  Canvas half(std::max(1, width / 2), std::max(1, height / 2));
  for (int y = 0; y < half.height; ++y) {
    // A height of 5 gives rows 0 and 2 here, averaged with 1 and 3; row 4 is left out. A side of 1
    // is averaged with itself.
    const int low = y * height / half.height;
    const int high = std::min(low + 1, height - 1);
    for (int x = 0; x < half.width; ++x) {
      const int left = x * width / half.width;
      const int right = std::min(left + 1, width - 1);
      for (int c = 0; c < 4; ++c) {
        half.At(x, y)[c] = (At(left, low)[c] + At(right, low)[c] + At(left, high)[c] + At(right, high)[c] + 2) / 4;
      }
    }
  }
  return half;
}

std::string Canvas::EncodePage(int levels) const {
  engine::PageHeader header{width, height, 1};
  std::vector<Pixel> all = pixels;
  // Stops at one pixel even if more levels are asked for: 4 by 2 yields 2 by 1 and 1 by 1, so the
  // header says 3.
  for (Canvas level = *this; header.levels < levels && level.pixels.size() > 1; ++header.levels) {
    level = level.Halved();
    all.insert(all.end(), level.pixels.begin(), level.pixels.end());
  }
  const size_t size = all.size() * sizeof(Pixel);
  std::string packed(ZSTD_compressBound(size), '\0');
  // The game's decoder keeps a window this large while it reads a page: left to the level's own, 2 MB, it stood in
  // the peak of each screen that loads pages, for a page a few per cent smaller.
  constexpr int kWindowLog = 18;
  const std::unique_ptr<ZSTD_CCtx, size_t (*)(ZSTD_CCtx*)> context(ZSTD_createCCtx(), ZSTD_freeCCtx);
  // The window set next replaces the one that comes with the level; 18 means 2^18 bytes, 256 KB.
  ZSTD_CCtx_setParameter(context.get(), ZSTD_c_compressionLevel, ZSTD_CLEVEL_DEFAULT);
  ZSTD_CCtx_setParameter(context.get(), ZSTD_c_windowLog, kWindowLog);
  const size_t written = ZSTD_compress2(context.get(), packed.data(), packed.size(), all.data(), size);
  if (ZSTD_isError(written)) throw engine::Error("cannot pack a page: {}", ZSTD_getErrorName(written));
  packed.resize(written);
  // The header stays unpacked and goes out as it lies in memory, so a reader needs the same
  // layout.
  return std::string(reinterpret_cast<const char*>(&header), sizeof header) + packed;
}

}  // namespace baker
