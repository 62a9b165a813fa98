#pragma once

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace engine {

class RenderTexture;

// A picture in the object's rectangle, or without one a plain colour. A picture with slice margins keeps its corners;
// one with side margins only is scaled whole to the height and stretched sideways.
class Image : public Graphic {
 public:
  enum class Fit { Stretch, Contain, Cover, Tile };
  // The way the picture grows with the fill amount. Radial goes clockwise from the top.
  enum class Fill { None, Right, Left, Up, Down, Radial };

  static void Describe(Schema<Image>& schema);

  const Ref<Sprite>& GetSprite() const { return sprite; }
  void SetSprite(Ref<Sprite> value) { Change(sprite, value); }
  void SetFit(Fit value) { Change(fit, value); }
  float FillAmount() const { return amount; }
  void SetFillAmount(float value) { Change(amount, value > 0 ? std::min(value, 1.0f) : 0); }
  void SetBlocks(bool value) { Change(blocks, value); }
  // Gives the object the picture's authored size.
  void UseNativeSize();

  bool Blocks() const override { return blocks; }
  void Paint(Painter& painter, const Appearance& appearance) const override;

 private:
  void OnLoaded() override;

  // The piece that the fill amount leaves, from 0 to 1.
  Rect FilledPart() const;
  void PaintShape(Painter& painter, const Sprite* picture, const Affine& transform, Color color) const;

  Ref<Sprite> sprite;
  Ref<Sprite> greyedSprite;
  Fit fit = Fit::Stretch;
  Fill fill = Fill::None;
  float amount = 1;
  float pixelScale = 1;      // of tiles and slice margins
  bool keepMargins = false;  // slice margins keep their size, and a rectangle too small for them grows
  bool additive = false;
  bool blocks = true;
  int spokes = 0;  // the picture is clear between this many spokes from its centre
};

// A window onto a camera's texture, or onto a picture that may repeat.
class RawImage : public Graphic {
 public:
  static void Describe(Schema<RawImage>& schema);

  const std::shared_ptr<RenderTexture>& GetTexture() const { return texture; }
  void SetTexture(std::shared_ptr<RenderTexture> value) { Change(texture, value); }
  Rect Window() const { return window; }
  void SetWindow(Rect value) { Change(window, value); }

  void Paint(Painter& painter, const Appearance& appearance) const override;

 private:
  std::shared_ptr<RenderTexture> texture;
  Ref<Sprite> sprite;
  Rect window{{0, 0}, {1, 1}};
};

}  // namespace engine
