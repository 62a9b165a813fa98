#pragma once

#include "baker/jobs.h"

namespace baker {

// Turns every SVG under `content` into atlas pages and a manifest under `baked`.
void BakePictures(const fs::path& content, const fs::path& baked);

}  // namespace baker
