#include "engine/render/mesh_renderer.h"

#include "engine/content/schema.h"

namespace engine {
namespace {

constexpr size_t kChunkIndices = 3 * 48;

}  // namespace

ENGINE_COMPONENT(MeshRenderer);

void MeshRenderer::Describe(Schema<MeshRenderer>& schema) {
  schema.Optional("sprite", &MeshRenderer::sprite).Inherit<Drawable>();
}

void MeshRenderer::SetMesh(const Mesh& mesh) {
  chunks.clear();
  std::vector<int> taken;  // which of the mesh's vertices the last chunk holds
  for (size_t i = 0; i < mesh.indices.size(); ++i) {
    const Vertex& vertex = At(mesh.vertices, mesh.indices[i]);
    if (i % kChunkIndices == 0) {
      chunks.push_back({.bounds = {vertex.position, vertex.position}});
      taken.clear();
    }
    Chunk& chunk = chunks.back();
    const int index = static_cast<int>(std::ranges::find(taken, mesh.indices[i]) - taken.begin());
    chunk.mesh.indices.push_back(index);
    if (index < Count(taken)) continue;
    taken.push_back(mesh.indices[i]);
    chunk.mesh.vertices.push_back(vertex);
    chunk.bounds = chunk.bounds.Including(vertex.position);
    chunk.opaque &= vertex.color.a >= 1;
    bounds = i == 0 ? chunk.bounds : bounds.Including(vertex.position);
  }
}

void MeshRenderer::Cover(const View& view, Skyline& skyline) {
  const Affine transform = ToPixels(view);
  const bool upright = transform.xAxis.y == 0 && transform.xAxis.x > 0 && transform.yAxis.y > 0;
  if (hidesBelow.empty() || !upright || color.a < 1) return;
  const Affine toLocal = transform.Inverse();
  for (int band = 0; band < Skyline::kBands; ++band) {
    const auto from = std::ranges::upper_bound(hidesBelow, toLocal.Point({skyline.Left(band), 0}).x, {}, &Vec2::x);
    const auto to = std::ranges::lower_bound(hidesBelow, toLocal.Point({skyline.Right(band), 0}).x, {}, &Vec2::x);
    if (from == hidesBelow.begin() || to == hidesBelow.end()) continue;
    skyline.Raise(band, transform.Point(*std::ranges::min_element(from - 1, to + 1, {}, &Vec2::y)).y);
  }
}

void MeshRenderer::Draw(Painter& painter, const View& view) {
  if (sprite && !sprite->Baked().repeatX) throw Error("{} is on a mesh, so it needs data-repeat", sprite->Baked().path);
  const Affine transform = ToPixels(view);
  const Rect visible = transform.Inverse().Bounds({{}, view.size});
  for (const Chunk& chunk : chunks) {
    if (!chunk.bounds.Overlaps(visible)) continue;
    const bool opaque = chunk.opaque && (!sprite || sprite->Baked().opaque);
    painter.Triangles(sprite ? &sprite->Page() : nullptr, chunk.mesh.vertices, chunk.mesh.indices, transform, color,
                      opaque ? Blend::Opaque : Blend::Alpha);
  }
}

}  // namespace engine
