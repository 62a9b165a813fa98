/*
 * Offers the pictures listed in a manifest to Assets, and reads the pixels of one back from its
 * page. Pictures that name the same page share one Texture.
 */
#include "engine/render/sprite.h"

#include <fstream>
#include <map>

#include "engine/core/error.h"
#include "engine/render/texture.h"

namespace engine {

void Sprite::OfferAll(const std::filesystem::path& bakedFolder) {
  const std::filesystem::path folder = bakedFolder / kPictureFolder;
  std::ifstream manifest(folder / kPictureManifest);
  std::map<std::string, std::shared_ptr<Texture>> pages;
  for (BakedPicture picture; manifest >> picture;) {
    std::shared_ptr<Texture>& page = pages[picture.page];
    // The first picture that names a page decides how it repeats.
    if (!page) page = std::make_shared<Texture>(folder / picture.page, picture.repeatX, picture.repeatY);
    // The offer holds its own share of the page, which so outlives the map.
    Assets::Offer(picture.path, [picture, page] { return std::make_unique<Sprite>(picture, page); });
  }
  // A file that did not open, or a malformed entry, ends the loop short of the end.
  if (!manifest.eof()) throw Error("cannot read {}", (folder / kPictureManifest).string());
}

Bitmap Sprite::ToBitmap() const {
  PageHeader header;
  const std::vector<char> pixels = page->ReadPixels(header);
  const Vec2 size{static_cast<float>(header.width), static_cast<float>(header.height)};
  const Rect place{baked.uv.min * size, baked.uv.max * size};
  Bitmap bitmap(RoundToInt(place.Size().x), RoundToInt(place.Size().y));
  for (int y = 0; y < bitmap.Height(); ++y) {
    // Rows are taken from the top of the place down: if it spans y from 10 to 14, row 0 reads 13
    // and row 3 reads 10.
    const int first = ((RoundToInt(place.max.y) - 1 - y) * header.width + RoundToInt(place.min.x)) * 4;
    for (int i = 0; i < bitmap.Width() * 4; ++i) {
      const auto byte = static_cast<uint8_t>(At(pixels, first + i));
      const auto alpha = static_cast<uint8_t>(At(pixels, first + (i | 3)));
      // Divides the colour by its alpha: 64 at alpha 128 becomes 127. Where alpha is 0 the byte is
      // copied, as there is nothing to divide by.
      bitmap.Row(y)[i] = i % 4 == 3 || alpha == 0 ? byte : byte * 255 / alpha;
    }
  }
  return bitmap;
}

}  // namespace engine
