/*
 * Walks along the course in random steps and places a picture wherever the ground is level enough
 * and nothing to be avoided is near. The course supplies the heights, and IsFree checks the spot
 * against the objects under the avoid groups.
 */
#include "track/terrain/scenery.h"

#include "engine/content/schema.h"
#include "engine/core/random.h"
#include "engine/render/sprite_renderer.h"
#include "track/terrain/terrain.h"
#include "track/zones/terrain_zone.h"

using namespace engine;

namespace {

constexpr float kClearance = 10;
// How much of a picture's height may vanish in a slope.
constexpr float kDeepestBurial = 0.22f;

}  // namespace

ENGINE_COMPONENT(Scenery);

void Scenery::Describe(Schema<Scenery>& schema) {
  schema.Field("terrain", &Scenery::terrain)
      .Field("sprites", &Scenery::sprites)
      .Field("spacing", &Scenery::spacing)
      .Optional("scale", &Scenery::scale)
      .Optional("order", &Scenery::order)
      .Optional("avoid", &Scenery::avoid);
}

void Scenery::OnCreate() {
  const Course& course = terrain->GetCourse();
  // The seed depends only on two counts, so the same course and pictures give the same layout.
  RandomStream random(course.Line().size() + sprites.size());
  int kind = 0;
  // The spacing must be positive, as it alone moves x on.
  for (float x = Course::kStart; x < course.End(); x += random.Float(spacing.x, spacing.y)) {
    // Never the same picture twice running.
    kind = (kind + random.Int(1, Count(sprites))) % Count(sprites);
    const float size = random.Float(scale.x, scale.y);
    const Vec2 extent = sprites[kind]->Bounds().Size() * size;
    // The foot covers the middle 80% of the picture's width.
    const float foot = extent.x * 0.4f;
    const auto [low, high] = std::minmax({course.HeightAt(x - foot), course.HeightAt(x), course.HeightAt(x + foot)});
    // A picture 10 high may stand where the ground differs by up to 2.4. All random draws for the
    // spot are made by now, so rejecting it leaves later ones unchanged.
    if (high - low > extent.y * kDeepestBurial + 0.2f || !IsFree(x - foot, x + foot)) continue;

    const Ref<Object> object = Object::Create(sprites[kind]->AssetName(), &Owner());
    // Standing on the lowest of the three heights buries the uphill side instead of leaving a gap
    // below.
    object->SetPosition({x, low});
    object->SetScale(size);
    const Ref<SpriteRenderer> renderer = object->Add<SpriteRenderer>();
    renderer->SetSprite(sprites[kind]);
    renderer->SetOrder(order);
  }
}

bool Scenery::IsFree(float from, float to) const {
  for (const Ref<Object>& group : avoid) {
    for (const auto& object : group->AllChildren()) {
      const float x = object->Position().x;
      const Ref<TerrainZone> zone = object->Get<TerrainZone>();
      // A zone takes up its own length from its x; anything else at 50 takes up 40 to 60.
      const Vec2 taken =
          zone ? Vec2{x, x + static_cast<float>(zone->Distance())} : Vec2{x - kClearance, x + kClearance};
      if (TerrainZone::IntersectsRange(taken.x, taken.y, from, to)) return false;
    }
  }
  return true;
}
