#pragma once

#include "engine/core/error.h"
#include "engine/scene/object.h"

// Makes a backdrop as high as its parent and as wide as `count` posters need. widths[0] is for one poster.
inline void FitPosterBackdrop(engine::Object& backdrop, const std::vector<float>& widths, int count) {
  const int entry = std::max(std::min(count, engine::Count(widths)) - 1, 0);
  backdrop.SetSize({engine::At(widths, entry), backdrop.Parent()->Size().y});
}
