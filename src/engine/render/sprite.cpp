#include "engine/render/sprite.h"

#include <fstream>
#include <map>

#include "engine/core/error.h"
#include "engine/core/paths.h"
#include "engine/render/texture.h"

namespace engine {

void Sprite::OfferAll() {
  const std::filesystem::path folder = Paths::Baked() / kPictureFolder;
  std::ifstream manifest(folder / kPictureManifest);
  std::map<std::string, std::shared_ptr<Texture>> pages;
  for (BakedPicture picture; manifest >> picture;) {
    std::shared_ptr<Texture>& page = pages[picture.page];
    if (!page) page = std::make_shared<Texture>(folder / picture.page, picture.repeatX, picture.repeatY);
    Assets::Offer(picture.path, [picture, page] { return std::make_unique<Sprite>(picture, page); });
  }
  if (!manifest.eof()) throw Error("cannot read {}", (folder / kPictureManifest).string());
}

}  // namespace engine
