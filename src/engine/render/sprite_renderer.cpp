/*
 * Draws a picture at its object's place, in its natural size or a set one, whole, nine-sliced or
 * repeated. LocalBounds leaves flipping out, so each of its users but Draw's rectangle applies
 * Flip() to it; Draw has it in the transform instead.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/content/schema.h"
#include "engine/render/painter.h"

namespace engine {

ENGINE_COMPONENT(SpriteRenderer);

void SpriteRenderer::Describe(Schema<SpriteRenderer>& schema) {
  schema.Optional("sprite", &SpriteRenderer::sprite)
      .Optional("size", &SpriteRenderer::size)
      .Optional("flipX", &SpriteRenderer::flipX)
      .Optional("flipY", &SpriteRenderer::flipY)
      .Optional("additive", &SpriteRenderer::additive)
      .Inherit<Drawable>();
}

Rect SpriteRenderer::LocalBounds() const {
  if (!sprite) return {};
  // A size of zero means the picture's own. A size of 4 by 2 with the pivot at (0.5, 0) spans (-2,
  // 0) to (2, 2).
  return size == Vec2{} ? sprite->Bounds() : Rect{-sprite->Pivot() * size, (Vec2{1, 1} - sprite->Pivot()) * size};
}

Rect SpriteRenderer::WorldBounds() const { return (Owner().WorldTransform() * Flip()).Bounds(LocalBounds()); }

bool SpriteRenderer::IsInView(const View& view) const {
  return sprite && Shows(view, flipX || flipY ? Flip().Bounds(LocalBounds()) : LocalBounds());
}

// Needs a picture, which IsInView makes sure of by being false without one.
void SpriteRenderer::Draw(Painter& painter, const View& view) {
  const Affine transform = ToPixels(view) * Flip();
  const Rect rect = LocalBounds();
  if (size != Vec2{} && sprite->IsSliced()) {
    painter.Sliced(*sprite, transform, rect, color, 1 / sprite->PixelsPerUnit());
    return;
  }
  const Vec2 tile = sprite->Bounds().Size();
  // A rectangle 6 units wide over a tile of 2 repeats 3 times; along a side that does not repeat,
  // the one picture is stretched.
  const Vec2 repeats{sprite->Baked().repeatX ? rect.Size().x / tile.x : 1,
                     sprite->Baked().repeatY ? rect.Size().y / tile.y : 1};
  painter.PicturePart(*sprite, {{}, repeats}, transform, rect, color, additive ? Blend::Additive : Blend::Alpha);
}

}  // namespace engine
