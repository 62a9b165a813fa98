#pragma once

#include "engine/core/maths.h"
#include "engine/render/texture.h"

namespace engine {

// What a camera draws into in place of the screen; share it by `std::shared_ptr`. Transparent until drawn into.
// It is a Texture: show it with `painter.Quad(&texture, {{0, 0}, {1, 1}}, transform, rect)`.
class RenderTexture : public Texture {
 public:
  RenderTexture(int width, int height)
      : Texture(width, height, Format::Color), size{static_cast<float>(width), static_cast<float>(height)} {}

  Vec2 Size() const { return size; }

 private:
  Vec2 size;
};

}  // namespace engine
