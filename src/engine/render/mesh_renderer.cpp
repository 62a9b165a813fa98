/*
 * Splits a mesh into small chunks of neighbouring triangles when it is set, so that a draw can
 * skip those out of view. Where an opaque picture has a plain colour and one map ties position to
 * uv, a chunk is filled with that colour first, and the picture's details are cut to the chunk's
 * shape and painted over it in a second pass. Those cuts do not depend on the view, so they stay
 * with their chunk until the mesh or the sprite changes. Other chunks are painted with the
 * picture, or in their vertex colours without one.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/content/schema.h"

namespace engine {
namespace {

constexpr size_t kChunkIndices = 3 * 48;

// The map from position to uv that all of the mesh's corners follow, if there is one.
std::optional<Affine> OneMapToUv(const Mesh& mesh) {
  constexpr float kNear = 1e-3f;
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const Vertex& a = mesh.vertices[mesh.indices[i]];
    const Vertex& b = mesh.vertices[mesh.indices[i + 1]];
    const Vertex& c = mesh.vertices[mesh.indices[i + 2]];
    const Affine across{b.position - a.position, c.position - a.position, a.position};
    // A triangle with hardly any area has no usable inverse. The first one that has decides for
    // the whole mesh: if a common map exists, this triangle yields it.
    if (std::abs(Cross(across.xAxis, across.yAxis)) < kNear) continue;
    const Affine map = Affine{b.uv - a.uv, c.uv - a.uv, a.uv} * across.Inverse();
    const bool followed = std::ranges::all_of(
        mesh.vertices, [&](const Vertex& vertex) { return Distance(map.Point(vertex.position), vertex.uv) < kNear; });
    return followed ? std::optional(map) : std::nullopt;
  }
  return std::nullopt;
}

// Pieces of one colour that make up the whole of `rect` are put back together as one quad.
void JoinPieces(Mesh& mesh, size_t firstCorner, size_t firstIndex, const Rect& rect, const Rect& uv) {
  if (mesh.vertices.size() == firstCorner) return;
  const Color color = mesh.vertices[firstCorner].color;
  double area = 0;
  for (size_t i = firstIndex; i + 2 < mesh.indices.size(); i += 3) {
    const Vec2 a = mesh.vertices[mesh.indices[i]].position;
    area += std::abs(Cross(mesh.vertices[mesh.indices[i + 1]].position - a,
                           mesh.vertices[mesh.indices[i + 2]].position - a)) /
            2;
  }
  const bool one = std::all_of(mesh.vertices.begin() + static_cast<std::ptrdiff_t>(firstCorner), mesh.vertices.end(),
                               [&](const Vertex& corner) { return corner.color == color; });
  // The fragments do not overlap where the mesh's triangles do not, so equal area means that
  // nothing of the rectangle is missing. For one of 2 by 3, a sum from 5.94 to 6.06 passes; less
  // means that the chunk's edge cuts the detail, and the fragments stay.
  if (!one || std::abs(area - rect.Size().x * rect.Size().y) > 1e-2 * rect.Size().x * rect.Size().y) return;
  mesh.vertices.resize(firstCorner);
  mesh.indices.resize(firstIndex);
  const int first = static_cast<int>(firstCorner);
  mesh.vertices.insert(mesh.vertices.end(), {{rect.min, uv.min, color},
                                             {{rect.max.x, rect.min.y}, {uv.max.x, uv.min.y}, color},
                                             {rect.max, uv.max, color},
                                             {{rect.min.x, rect.max.y}, {uv.min.x, uv.max.y}, color}});
  mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

}  // namespace

ENGINE_COMPONENT(MeshRenderer);

void MeshRenderer::Describe(Schema<MeshRenderer>& schema) {
  schema.Optional("sprite", &MeshRenderer::sprite).Inherit<Drawable>();
}

void MeshRenderer::SetMesh(const Mesh& mesh) {
  chunks.clear();
  toUv = OneMapToUv(mesh);
  std::vector<int> taken;  // which of the mesh's vertices the last chunk holds
  // The clamp keeps the look ahead to i + 1 and i + 2 inside the list when the index count is not
  // a multiple of three.
  const auto corner = [&](size_t i) { return At(mesh.vertices, mesh.indices[std::min(i, mesh.indices.size() - 1)]); };
  for (size_t i = 0; i < mesh.indices.size(); ++i) {
    const Vertex& vertex = corner(i);
    // A chunk holds neighbours: a triangle apart from it, like the start of the next band, starts another.
    const Vec2 a = vertex.position;
    // A new chunk begins only at a triangle's first corner, so no triangle is split between two.
    // The first pass always begins one, which chunks.back() below relies on.
    if (i % 3 == 0 && (chunks.empty() || chunks.back().mesh.indices.size() >= kChunkIndices ||
                       !chunks.back().bounds.Overlaps(
                           Rect{a, a}.Including(corner(i + 1).position).Including(corner(i + 2).position)))) {
      chunks.push_back({.bounds = {vertex.position, vertex.position}});
      taken.clear();
    }
    Chunk& chunk = chunks.back();
    // For a vertex not yet taken, this is the count of those taken, which is just the place it is
    // given below: mesh indices 7, 8, 9, 8 become 0, 1, 2, 1.
    const int index = static_cast<int>(std::ranges::find(taken, mesh.indices[i]) - taken.begin());
    chunk.mesh.indices.push_back(index);
    if (index < Count(taken)) continue;
    taken.push_back(mesh.indices[i]);
    chunk.mesh.vertices.push_back(vertex);
    chunk.bounds = chunk.bounds.Including(vertex.position);
    chunk.opaque &= vertex.color.a >= 1;
    // The first vertex replaces the bounds of the mesh set before.
    bounds = i == 0 ? chunk.bounds : bounds.Including(vertex.position);
  }
  for (Chunk& chunk : chunks) {
    const std::vector<Vertex>& corners = chunk.mesh.vertices;
    const std::vector<int>& indices = chunk.mesh.indices;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
      const Vec2 a = corners[indices[i]].position;
      // Entry i bounds the triangle at indices 3 * i to 3 * i + 2; Details depends on that
      // pairing.
      chunk.triangles.push_back(
          Rect{a, a}.Including(corners[indices[i + 1]].position).Including(corners[indices[i + 2]].position));
    }
  }
}

void MeshRenderer::SetSprite(Ref<Sprite> value) {
  sprite = std::move(value);
  // The details were cut for the old picture. The chunks and toUv come from the mesh alone and
  // stay.
  for (Chunk& chunk : chunks) chunk.details.clear();
}

void MeshRenderer::Cover(const View& view, Skyline& skyline) {
  const Affine transform = ToPixels(view);
  // Turned or mirrored, the line's order by x and its lowest point would no longer be those on the
  // screen.
  const bool upright = transform.xAxis.y == 0 && transform.xAxis.x > 0 && transform.yAxis.y > 0;
  if (hidesBelow.empty() || !upright || color.a < 1) return;
  const Affine toLocal = transform.Inverse();
  for (int band = 0; band < Skyline::kBands; ++band) {
    const auto from = std::ranges::upper_bound(hidesBelow, toLocal.Point({skyline.Left(band), 0}).x, {}, &Vec2::x);
    const auto to = std::ranges::lower_bound(hidesBelow, toLocal.Point({skyline.Right(band), 0}).x, {}, &Vec2::x);
    // The line must reach past both sides of the band. With points at x 0, 2, 5 and 9 and a band
    // from 3 to 6, from is at 5 and to at 9, so 2, 5 and 9 are weighed; the lowest is taken, as
    // only below it is the whole band covered.
    if (from == hidesBelow.begin() || to == hidesBelow.end()) continue;
    skyline.Raise(band, transform.Point(*std::ranges::min_element(from - 1, to + 1, {}, &Vec2::y)).y);
  }
}

void MeshRenderer::Draw(Painter& painter, const View& view) {
  if (sprite && !sprite->Baked().repeatX) throw Error("{} is on a mesh, so it needs data-repeat", sprite->Baked().path);
  const Affine transform = ToPixels(view);
  const Rect visible = transform.Inverse().Bounds({{}, view.size});
  // A software renderer fills plain colour far faster than a picture: where the picture is plain, its colour is
  // painted, and its details over that.
  const BakedPicture* picture = sprite ? &sprite->Baked() : nullptr;
  // Details are placed through toUv, so without it the picture is painted whole. A see-through
  // tint would let the plain colour show through the details.
  const bool plain = picture && picture->plain.a > 0 && color.a >= 1 && toUv;
  plainChunks.clear();
  for (Chunk& chunk : chunks) {
    if (!chunk.bounds.Overlaps(visible)) continue;
    const bool opaque = chunk.opaque && (!sprite || picture->opaque);
    if (opaque && plain) {
      painter.Triangles(nullptr, chunk.mesh.vertices, chunk.mesh.indices, transform, color * picture->plain,
                        Blend::Opaque);
      plainChunks.push_back(&chunk);
      continue;
    }
    painter.Triangles(sprite ? &sprite->Page() : nullptr, chunk.mesh.vertices, chunk.mesh.indices, transform, color,
                      opaque ? Blend::Opaque : Blend::Alpha);
  }
  if (plainChunks.empty()) return;
  // The details on each repeat of the picture are cut from a chunk the first time that repeat is in view, and kept.
  shownDetails.vertices.clear();
  shownDetails.indices.clear();
  for (Chunk* chunk : plainChunks) {
    const Rect uv = toUv->Bounds(chunk->bounds.Intersection(visible));
    // Repeats are numbered by rounding down: uv from -0.3 to 1.2 touches -1, 0 and 1.
    for (int tx = FloorToInt(uv.min.x); tx <= FloorToInt(uv.max.x); ++tx) {
      for (int ty = FloorToInt(uv.min.y); ty <= FloorToInt(uv.max.y); ++ty) {
        // A repeat with no details here is kept as an empty mesh, so it is not worked out again.
        const auto [at, fresh] = chunk->details.try_emplace({tx, ty});
        if (fresh) at->second = Details(*chunk, {static_cast<float>(tx), static_cast<float>(ty)});
        shownDetails.Append(at->second);
      }
    }
  }
  // The details of all plain chunks go out in one call, after every plain fill that they must lie
  // over.
  painter.Triangles(&sprite->Page(), shownDetails.vertices, shownDetails.indices, transform, color, Blend::Opaque);
}

Mesh MeshRenderer::Details(const Chunk& chunk, Vec2 repeat) const {
  const Affine toPosition = toUv->Inverse();
  const std::vector<Vertex>& corners = chunk.mesh.vertices;
  const std::vector<int>& indices = chunk.mesh.indices;
  Mesh details;
  for (const Rect& detail : sprite->Baked().details) {
    // A detail from 0.25 to 0.5 in the picture lies from 2.25 to 2.5 in repeat 2.
    const Rect placed{detail.min + repeat, detail.max + repeat};
    const Rect around = toPosition.Bounds(placed);
    if (!around.Overlaps(chunk.bounds)) continue;
    // These mark where this detail's pieces begin, so that JoinPieces leaves the earlier details
    // alone.
    const size_t firstCorner = details.vertices.size();
    const size_t firstIndex = details.indices.size();
    for (size_t i = 0; i < chunk.triangles.size(); ++i) {
      if (!chunk.triangles[i].Overlaps(around)) continue;
      details.AddClipped(corners[indices[3 * i]], corners[indices[3 * i + 1]], corners[indices[3 * i + 2]], placed);
    }
    JoinPieces(details, firstCorner, firstIndex, around, placed);
  }
  return details;
}

}  // namespace engine
