#pragma once

#include "engine/render/drawable.h"
#include "engine/render/sprite.h"

namespace engine {

// A picture in the world, with its pivot on the object.
class SpriteRenderer : public Drawable {
 public:
  static void Describe(Schema<SpriteRenderer>& schema);

  const Ref<Sprite>& GetSprite() const { return sprite; }
  void SetSprite(Ref<Sprite> value) { sprite = std::move(value); }
  void SetFlipX(bool value) { flipX = value; }
  void SetFlipY(bool value) { flipY = value; }
  void SetSize(Vec2 value) { size = value; }
  // In the object's own units, before flipping.
  Rect LocalBounds() const;
  Rect WorldBounds() const;

 private:
  bool IsInView(const View& view) const override;
  void Draw(Painter& painter, const View& view) override;

  Affine Flip() const { return {{flipX ? -1.0f : 1.0f, 0}, {0, flipY ? -1.0f : 1.0f}}; }

  Ref<Sprite> sprite;
  Vec2 size;  // zero: the picture's own. Otherwise it is nine-sliced, repeated or stretched, as the picture allows.
  bool flipX = false;
  bool flipY = false;
  bool additive = false;
};

}  // namespace engine
