/*
 * Paints a path as a solid core between two thin bands that fade out. The mesh is built anew on
 * each draw, because the bands are one screen pixel wide and a pixel's size in units depends on
 * the view.
 */
#include "engine/render/line_renderer.h"

#include "engine/content/schema.h"
#include "engine/render/mesh.h"

namespace engine {

ENGINE_COMPONENT(LineRenderer);

void LineRenderer::Describe(Schema<LineRenderer>& schema) {
  schema.Optional("points", &LineRenderer::points)
      .Optional("width", &LineRenderer::width)
      .Optional("worldSpace", &LineRenderer::worldSpace)
      .Inherit<Drawable>();
}

bool LineRenderer::IsInView(const View& view) const {
  if (points.size() < 2) return false;
  Rect bounds{points[0], points[0]};
  for (const Vec2 point : points) bounds = bounds.Including(point);
  return Space(view).Bounds(bounds.Grown({width, width})).Overlaps({{}, view.size});
}

void LineRenderer::Draw(Painter& painter, const View& view) {
  const Affine transform = Space(view);
  const float pixel = 1 / transform.xAxis.Length();
  // At width 0.1 and 50 pixels a unit, pixel is 0.02 and core 0.04: the fade runs from 0.04 to
  // 0.06 off the path, half clear at 0.05.
  const float core = std::max(width - pixel, 0.0f) / 2;
  Mesh mesh = Mesh::Strip(points, core, core, 1);
  // Each edge fades out over one pixel.
  for (const float side : {1.0f, -1.0f}) {
    Mesh edge = Mesh::Strip(points, side * (core + pixel), -side * core, 1);
    for (Vertex& vertex : edge.vertices) vertex.color.a = 1 - vertex.uv.y;
    mesh.Append(edge);
  }
  painter.Triangles(nullptr, mesh.vertices, mesh.indices, transform, color);
}

}  // namespace engine
