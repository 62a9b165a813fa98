/*
 * Holds a path, its width and the space that its points are in; the setters only store values, and
 * each draw reads them afresh, so no mesh has to be kept in step.
 */
#pragma once

#include <vector>

#include "engine/render/drawable.h"

namespace engine {

// A smooth-edged line through points, in the object's units or the world's.
class LineRenderer : public Drawable {
 public:
  static void Describe(Schema<LineRenderer>& schema);

  const std::vector<Vec2>& Points() const { return points; }
  void SetPoints(std::vector<Vec2> value) { points = std::move(value); }
  void SetPoint(int index, Vec2 point) { At(points, index) = point; }
  void SetWidth(float units) { width = units; }
  void SetWorldSpace(bool value) { worldSpace = value; }

 private:
  bool IsInView(const View& view) const override;
  void Draw(Painter& painter, const View& view) override;

  Affine Space(const View& view) const { return worldSpace ? view.toPixels : ToPixels(view); }

  std::vector<Vec2> points;
  // The whole breadth, not half: Draw lays about half of it to either side.
  float width = 0.1f;
  bool worldSpace = false;
};

}  // namespace engine
