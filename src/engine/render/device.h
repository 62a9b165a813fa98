#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/batch.h"

namespace engine {

// The shaders and buffers that put batches on the graphics card. Needs a current OpenGL ES 3 context all its life.
class Device {
 public:
  Device();
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;
  ~Device();

  // A null target is the screen. With `parts` (whole pixels), it paints only inside them.
  void Draw(Texture* target, Vec2 size, std::optional<Color> clear, std::span<const Batch> batches,
            std::span<const Rect> parts = {});

  // The screen as last painted, kept on the card between frames: paints only inside `parts` (whole pixels), then
  // copies the whole of it to the screen. It is made, or made again, to measure `size`.
  void DrawKept(Vec2 size, std::optional<Color> clear, std::span<const Batch> batches, std::span<const Rect> parts);
  void ReleaseKept();
  // Paints the whole screen: `batches` below `split` as the copy kept of them, painted again only inside `parts`
  // (whole pixels), and the rest over them.
  void DrawOverUnderlay(Vec2 size, Color clear, std::span<const Batch> batches, size_t split,
                        std::span<const Rect> parts);
  // Paints only inside `parts` (whole pixels): `batches` from `split` on over the copy kept of those below it, which
  // are painted again and kept where they changed, inside `changedBelow`, all of which lies within `parts`.
  void DrawOverUnderlay(Vec2 size, Color clear, std::span<const Batch> batches, size_t split,
                        std::span<const Rect> changedBelow, std::span<const Rect> parts);
  void ReleaseUnderlay();
  // Paints the whole frame apart and compares it with the kept one, or the screen: the first pixel whose colour
  // differs, if any.
  std::optional<Vec2> Compare(bool screen, Vec2 size, std::optional<Color> clear, std::span<const Batch> batches);

 private:
  struct Program {
    unsigned handle = 0;
    int pixelSize = 0;
  };

  // A frame buffer of its own, to paint the screen into.
  struct Surface {
    unsigned frameBuffer = 0;
    unsigned colors = 0;
    int width = 0;
    int height = 0;
    bool likeScreen = false;  // its colours in the screen's order, where the card has that

    void Fit(Vec2 size);
    void Release();
  };

  static Program Link(const char* fragmentSource);
  // The batches marked `drawn`, one after the other.
  void Upload(std::span<const Batch> batches, const std::vector<bool>& drawn);
  void Paint(unsigned frameBuffer, Vec2 size, std::optional<Color> clear, std::span<const Batch> batches,
             std::span<const Rect> parts);
  void Show(const Surface& surface);
  static void Copy(unsigned from, unsigned to, std::span<const Rect> parts, int height);
  void ClearParts(unsigned frameBuffer, Color color, std::span<const Rect> parts,
                  const std::function<void(const Rect&)>& scissor);
  static void Read(unsigned frameBuffer, int width, int height, std::vector<uint32_t>& pixels);

  Program solid;
  Program textured;
  unsigned cornerBuffer = 0;
  unsigned indexBuffer = 0;
  std::vector<Batch::Corner> corners;
  std::vector<uint32_t> indices;
  std::vector<bool> drawn;
  // What a whole clear of a target to a colour gave.
  struct Cleared {
    unsigned frameBuffer = 0;
    std::array<float, 4> color{};
    std::array<uint8_t, 4> bytes{};
  };
  std::vector<Cleared> clears;
  Surface kept;
  Surface underlay;  // what lies below a popup
  Surface checked;
  // Kept between checks, since a frame's worth of memory got and given back each frame costs as much as the check.
  std::vector<uint32_t> comparedParts, comparedWhole;
};

}  // namespace engine
