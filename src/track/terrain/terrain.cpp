/*
 * Builds a level's ground from its course. Loading makes the collider outline and lifts the
 * standing objects onto the surface; creation builds the visible meshes. The fill is stacked in
 * bands, where the lower line of one band is the upper line of the next, and strips are laid along
 * the surface and the first stratum.
 */
#include "track/terrain/terrain.h"

#include "engine/content/schema.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"

using namespace engine;

namespace {

// The walls stand at the feet of the cliffs, and reach higher than any car flies.
constexpr float kWallInset = 0.5f;
constexpr float kWallHeight = 400;
// The fill starts under the surface strip, whose edge is smooth.
constexpr float kFillInset = 0.4f;
constexpr float kFillDepth = 90;

// Adds the ground between two lines that share their x.
void AddBand(Mesh& mesh, std::span<const Vec2> upper, std::span<const Vec2> lower, Vec2 tile, Color tint) {
  // Each point gives an upper and a lower vertex, and the loop replaces the lower ones, at odd
  // indices. Both lines therefore need the same number of points. Texture coordinates come from
  // the position, so the picture runs on across bands.
  Mesh band = Mesh::Under(upper, 0, 0, tile, tint, tint);
  for (size_t i = 0; i < lower.size(); ++i) {
    band.vertices[2 * i + 1] = {lower[i], {lower[i].x / tile.x, lower[i].y / tile.y}, tint};
  }
  mesh.Append(band);
}

std::vector<Vec2> Lowered(std::vector<Vec2> line, float depth) {
  for (Vec2& point : line) point.y -= depth;
  return line;
}

}  // namespace

ENGINE_COMPONENT(Terrain);

void Terrain::Describe(Schema<Terrain>& schema) {
  schema.Field("course", &Terrain::SetCourse)
      .Field("fill", &Terrain::fill)
      .Field("surface", &Terrain::surface)
      .Field("seam", &Terrain::seam)
      .Field("strata", &Terrain::strata)
      .Field("standing", &Terrain::standing);
}

void Terrain::Stratum::Describe(Schema<Stratum>& schema) {
  schema.Field("depth", &Stratum::depth).Field("tint", &Stratum::tint);
}

void Terrain::LayStrip(MeshRenderer& renderer, std::span<const Vec2> line) {
  const Rect picture = renderer.GetSprite()->Bounds();
  // The picture's bounds are measured from its pivot: from -0.5 to 1.5 gives a strip 1.5 above the
  // line and 0.5 below.
  renderer.SetMesh(Mesh::Strip(line, picture.max.y, -picture.min.y, picture.Size().x));
}

void Terrain::OnLoaded() {
  std::vector<Vec2> outline = course.Between(Course::kStart - kWallInset, course.End() + kWallInset);
  // Repeating each end point 400 higher makes an upright wall there.
  outline.insert(outline.begin(), outline.front() + Vec2{0, kWallHeight});
  outline.push_back(outline.back() + Vec2{0, kWallHeight});
  Get<ChainCollider>()->SetPoints(std::move(outline));

  for (const Ref<Object>& group : standing) {
    for (const Ref<Object>& object : group->Children()) {
      // Adds to the authored height, so it must run only once per object. The local x is used as
      // the place on the course.
      object->SetLocalPosition(object->LocalPosition() + Vec2{0, course.HeightAt(object->LocalPosition().x)});
    }
  }
}

void Terrain::OnCreate() {
  const Vec2 tile = fill->GetSprite()->Bounds().Size();
  std::vector<Vec2> upper = Lowered(course.Line(), kFillInset);
  fill->SetHidesBelow(upper);

  Mesh mesh;
  Color tint;
  // Each pass fills down to its stratum with the tint of the one before, so the first band keeps
  // the default tint. Strata belong in order from shallow to deep.
  for (const Stratum& stratum : strata) {
    const std::vector<Vec2> lower = StratumLine(stratum.depth);
    if (&stratum == &strata.front()) LayStrip(*seam, lower);
    AddBand(mesh, upper, lower, tile, tint);
    upper = lower;
    tint = stratum.tint;
  }
  // The last tint colours everything below the last stratum. Without strata, this is the whole
  // fill.
  AddBand(mesh, upper, Lowered(upper, kFillDepth), tile, tint);
  fill->SetMesh(mesh);
  LayStrip(*surface, course.Line());
}

// The surface blurred over a stretch that grows with the depth, and never closer to it than half that depth.
std::vector<Vec2> Terrain::StratumLine(float depth) const {
  constexpr int kReach = 4;
  std::vector<Vec2> line = course.Line();
  for (Vec2& point : line) {
    float sum = 0;
    // Nine samples, half the depth apart: a depth of 6 averages the heights from 12 before the
    // point to 12 after it.
    for (int i = -kReach; i <= kReach; ++i) sum += course.HeightAt(point.x + depth * static_cast<float>(i) / 2);
    const float ripple = std::sin(point.x / 7 + depth) * depth / 10;
    point.y = std::min(sum / (2 * kReach + 1) - depth + ripple, point.y - depth / 2);
  }
  return line;
}
