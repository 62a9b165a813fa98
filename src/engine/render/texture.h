#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <span>
#include <vector>

#include "engine/core/maths.h"

namespace engine {

struct Batch;
struct PageHeader;

// Premultiplied pixels on the graphics card, bottom row first. Only the painter's frame may call what needs the card.
class Texture {
 public:
  // Leans to the larger of two levels, so that a shrunk picture is not enlarged again from a smaller one.
  static constexpr float kLevelBias = -0.45f;

  // A baked page, read when first drawn.
  Texture(std::filesystem::path file, bool repeatX, bool repeatY);
  // A page made of baked pages side by side, read when first drawn. Each lies at `x`, `y` texels of the finest level,
  // and these, and its sides, are whole at the coarsest of the `levels`. It keeps none finer than `finestKept`.
  struct Piece {
    Texture* from = nullptr;
    int x = 0;
    int y = 0;
  };
  Texture(std::vector<Piece> pieces, int width, int height, int levels, int finestKept);
  // A transparent one, of colours or of coverage alone.
  enum class Format { Color, Coverage };
  Texture(int width, int height, Format format);
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  ~Texture();

  // Makes it the texture to draw with, for shapes whose scales lie within `uvPerPixel`.
  void Bind(const Rect& uvPerPixel);
  // Loads the levels that Bind would need, and returns the level it would choose. It binds nothing.
  int Prepare(const Rect& uvPerPixel);
  // What Bind sets for shapes within `uvPerPixel`, once prepared: the same for any two scales drawn alike.
  struct Binding {
    int level = 0;       // the finest level that the shapes are drawn from
    bool mixed = false;  // a level chosen at each pixel, where the shapes need several
  };
  Binding BindingFor(const Rect& uvPerPixel) const;
  // The card's name for the frame buffer that draws into it.
  unsigned FrameBuffer();
  void WriteCoverage(int x, int y, int columns, int rows, const uint8_t* coverage);
  // A baked page's finest level, straight from its file.
  std::vector<char> ReadPixels(PageHeader& header) const;
  // Its file's header. Both throw when the file cannot be read.
  PageHeader ReadHeader() const;
  bool Repeats() const { return repeatX || repeatY; }
  // Its finest level's size, once read.
  Vec2 Texels() const { return {static_cast<float>(width), static_cast<float>(height)}; }
  // The coarsest level that Bind may have a shape within `uvPerPixel` drawn from, once prepared.
  int CoarsestLevel(const Rect& uvPerPixel) const;
  // Changes whenever what it holds may have changed; no two textures ever share one, even at the same address.
  uint64_t Version() const { return version; }
  // It was drawn into, or holds what the card made of it anew.
  void Changed();
  // Counts as drawn for UnloadIdle, when a frame shows it without painting it again.
  void KeepLoaded() { drawn = true; }
  // Frees the card's copy; the next draw makes it again.
  void Unload();

  // Above this many bytes loaded, pages that are not drawn are freed without waiting for the scene's end.
  static int64_t Budget();
  static void SetBudget(int64_t bytes);

  // Before a frame's pages are loaded: where it loads some, and what it keeps and loads would pass the budget, frees
  // the baked pages that it does not draw, so that a screen opened over another, or a new scene, does not have its
  // pages read beside those that no longer show.
  static void MakeRoom(std::span<const Batch> frame);
  // Frees the baked pages that were not drawn since the last call.
  static void UnloadIdle();
  static void UnloadAll();
  static int64_t LoadedBytes();
  // The version given last to any texture: none was made or changed since a frame that found it the same.
  static uint64_t LatestVersion();

 private:
  class PageReader;

  // The card's name for it, after loading it if need be, with a baked page's levels from `finest` on.
  unsigned Handle(int finest = 0);
  void LoadPage(int finest);
  void LoadPieces(int finest);
  void Allocate();
  int LevelFor(Vec2 uvPerPixel) const;
  void ReadHeader(std::istream& in, PageHeader& header) const;
  void ReadSize();
  // Before its first load a page's size comes from its header, to choose the levels to load.
  void KnowSize();
  bool Reloads() const { return !file.empty() || !pieces.empty(); }
  // What the card would be given to draw shapes within `uvPerPixel` from it, if it must be loaded for them.
  int64_t BytesToLoad(const Rect& uvPerPixel);

  std::filesystem::path file;
  std::vector<Piece> pieces;
  bool repeatX = false;
  bool repeatY = false;
  int width = 0;
  int height = 0;
  int levels = 1;
  // A baked page keeps on the card only the levels from the finest one drawn: the card's level 0 is this one.
  int firstLevel = 0;
  int finestKept = 0;
  Format format = Format::Color;
  unsigned handle = 0;
  unsigned frameBuffer = 0;
  int64_t bytes = 0;
  bool drawn = false;
  uint64_t version = 0;
};

}  // namespace engine
