#pragma once

#include <optional>
#include <span>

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

  // A null target is the screen.
  void Draw(Texture* target, Vec2 size, std::optional<Color> clear, std::span<const Batch> batches);

 private:
  struct Program {
    unsigned handle = 0;
    int pixelSize = 0;
  };

  static Program Link(const char* fragmentSource);
  void Upload(std::span<const Batch> batches);

  Program solid;
  Program textured;
  unsigned cornerBuffer = 0;
  unsigned indexBuffer = 0;
  std::vector<Batch::Corner> corners;
  std::vector<uint32_t> indices;
};

}  // namespace engine
