#pragma once

#include <array>
#include <optional>

#include "baker/jobs.h"
#include "engine/render/picture_manifest.h"

namespace baker {

struct Area {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// Premultiplied pixels, bottom row first.
struct Canvas {
  using Pixel = std::array<uint8_t, 4>;

  Canvas() = default;
  Canvas(int width, int height) : width(width), height(height), pixels(static_cast<size_t>(width) * height) {}
  static Canvas LoadPng(const fs::path& file);

  Pixel& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  const Pixel& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }

  bool IsOpaque() const;
  // What is not transparent, with `margin` around it where there is room.
  Area UsedArea(int margin) const;
  // For each corner of `area` (bottom left, bottom right, top right, top left), the legs of the largest triangle cut
  // from it at 45 degrees that holds nothing, with `margin` pixels to spare.
  std::array<int, 4> EmptyCorners(Area area, int margin) const;
  // The largest rectangle with nothing in it, or within `margin` pixels of it.
  Area EmptyArea(int margin) const;
  // For a picture that repeats both ways: its commonest colour, and rectangles around what is not that colour, and
  // `margin` pixels around it, one for each patch of it.
  struct Details {
    Pixel colour{};
    std::vector<Area> areas;
  };
  Details FindDetails(int margin) const;
  std::vector<engine::PictureColumn> Columns() const;
  // Up to `most` rectangles of opaque pixels apart from each other, the largest first, none with a side shorter than
  // `leastSide`: the whole canvas where it is all opaque.
  std::vector<Area> OpaqueAreas(size_t most, int leastSide) const;
  // A large rectangle of opaque pixels, `margin` inside the transparent ones, if there is one.
  std::optional<Area> SolidArea(int margin) const;
  // The colour of every pixel of `area`, if they are one opaque colour.
  std::optional<Pixel> SolidColour(Area area) const;
  // Fills `cell` with `area` of `source`, placed `inset` from the cell's corner; its edge pixels run on to the border.
  void Paste(const Canvas& source, Area area, Area cell, int inset);
  Canvas Halved() const;
  std::string EncodePage(int levels) const;

  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;
};

}  // namespace baker
