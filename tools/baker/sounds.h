#pragma once

#include "baker/jobs.h"

namespace baker {

// Turns every recipe (.sound) and tune (.abc) under `content` into a FLAC file under `baked`/audio.
// docs/sound.md describes both formats.
void BakeSounds(const fs::path& content, const fs::path& baked, const fs::path& soundFont);

}  // namespace baker
