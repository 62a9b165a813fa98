#include "baker/pictures.h"

namespace baker {

void BakePictures(const fs::path&, const fs::path& baked) { WriteFile(baked / "pictures/manifest.txt", ""); }

}  // namespace baker
