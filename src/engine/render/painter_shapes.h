#pragma once

#include "engine/core/maths.h"
#include "engine/render/batch.h"

// What the painter's batching and its repaint both ask of rectangles and batches.
namespace engine::painting {

inline float Area(const Rect& rect) { return rect.IsEmpty() ? 0 : rect.Size().x * rect.Size().y; }
inline bool Holds(const Rect& outer, const Rect& inner) {
  return outer.Contains(inner.min) && outer.Contains(inner.max);
}
// One plain shape over all of `screen`, as a popup dims what lies below it.
inline bool Dims(const Batch& batch, const Rect& screen) {
  return !batch.texture && batch.blended && batch.indices.size() == 6 && batch.footprint.size() == 1 &&
         Holds(batch.footprint[0], screen);
}
// Shapes that only touch, like the pieces of a nine-slice picture, share no pixel.
inline bool Cover(const Rect& a, const Rect& b) {
  return a.min.x < b.max.x && a.max.x > b.min.x && a.min.y < b.max.y && a.max.y > b.min.y;
}

}  // namespace engine::painting
