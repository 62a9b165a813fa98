#pragma once

#include "engine/render/drawable.h"
#include "engine/render/sprite.h"

namespace engine {

// A layer across the whole view, wherever the camera is: a picture that repeats sideways or, without one, an upright
// gradient from `color` to `topColor`. It paints nothing that nearer backdrops or the ground hide.
class Backdrop : public Drawable {
 public:
  static void Describe(Schema<Backdrop>& schema);

  const Ref<Sprite>& GetSprite() const { return sprite; }
  void SetSprite(Ref<Sprite> value) { sprite = std::move(value); }
  void SetTopColor(Color value) { topColor = value; }
  void SetBottom(float share) { bottom = share; }
  void SetHeight(float share) { height = share; }
  // In whole pictures; a larger offset moves the picture left or down.
  Vec2 Offset() const { return offset; }
  void SetOffset(Vec2 value) { offset = value; }

 private:
  // Where one picture lies, in pixels.
  Rect Tile(const View& view) const;
  // What the layer has between two pixel columns, in pixel heights.
  PictureColumn Between(float left, float right, const Rect& tile) const;
  // Where the picture's plain colour ends in a band, in pixels.
  float PlainTop(int band, const View& view) const;

  void Cover(const View& view, Skyline& skyline) override;
  void DrawFirst(Painter& painter, const View& view) override;
  void Draw(Painter& painter, const View& view) override;

  Ref<Sprite> sprite;
  std::optional<Color> topColor;
  // Shares of the view's height. Below `bottom` the lowest row runs on, and so does the top of a gradient.
  float bottom = 0;
  float height = 1;
  Vec2 offset;
  // What nearer things hide, and what this one has in each band, as seen by `Cover`.
  Skyline hidden;
  std::array<PictureColumn, Skyline::kBands> columns;
};

}  // namespace engine
