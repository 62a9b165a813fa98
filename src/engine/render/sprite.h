#pragma once

#include <memory>

#include "engine/content/assets.h"
#include "engine/render/bitmap.h"
#include "engine/render/picture_manifest.h"

namespace engine {

class Texture;

// A baked picture. Its facts need no graphics card; its page is read when it is first drawn.
class Sprite : public Asset {
 public:
  Sprite(BakedPicture baked, std::shared_ptr<Texture> page) : baked(std::move(baked)), page(std::move(page)) {}

  // Offers every baked picture to `Assets`.
  static void OfferAll(const std::filesystem::path& bakedFolder);

  // In authored pixels.
  Vec2 Size() const { return baked.size; }
  // From 0 to 1, y up.
  Vec2 Pivot() const { return baked.pivot; }
  // Nine-slice margins in authored pixels: left, top, right, bottom.
  const Margins& Slice() const { return baked.slice; }
  bool IsSliced() const { return baked.slice != Margins{}; }
  float PixelsPerUnit() const { return baked.pixelsPerUnit; }
  // The picture around its pivot, in world units.
  Rect Bounds() const {
    const Vec2 units = Size() / PixelsPerUnit();
    return {-Pivot() * units, (Vec2{1, 1} - Pivot()) * units};
  }

  // The trimmed picture at its baked resolution.
  Bitmap ToBitmap() const;

  const BakedPicture& Baked() const { return baked; }
  Texture& Page() const { return *page; }

 private:
  BakedPicture baked;
  std::shared_ptr<Texture> page;
};

}  // namespace engine
