/*
 * Places coin patterns and fuel cans along the track. Each spawner walks to the right in growing
 * steps, asks its own FindGround for the ground at each step, and creates one object per hit. The
 * walk ends at the first miss, so how forgiving FindGround is decides how far the row reaches.
 * Both spawners publish themselves in Instance.
 */
#include "track/pickups/spawners.h"

#include "engine/content/schema.h"
#include "engine/physics/collider.h"
#include "race/game_manager.h"
#include "track/pickups/pickups.h"

using namespace engine;

void PickupSpawner::Describe(Schema<PickupSpawner>& schema) {
  schema.Field("groundMask", &PickupSpawner::groundMask)
      .Optional("firstDistance", &PickupSpawner::firstDistance)
      .Optional("distanceIncrease", &PickupSpawner::distanceIncrease);
}

void PickupSpawner::OnLoaded() {
  // Steps that are positive keep the walk moving right, on which the left-to-right order of the
  // lists rests.
  if (!IsValidSetup()) throw Error("a spawner's firstDistance is at least 10, and its distanceIncrease at least 5");
}

std::vector<RayHit> PickupSpawner::FindLocations() const {
  std::vector<RayHit> locations;
  float step = firstDistance;
  // By default the points lie at 400, 825 and 1275: the step grows in the body before it is added,
  // so the first gap is already 425.
  for (float x = step; std::optional<RayHit> ground = FindGround(x); x += step) {
    ground->point.y += fuel_item::verticalOffset;
    locations.push_back(*ground);
    step += distanceIncrease;
  }
  return locations;
}

std::optional<RayHit> PickupSpawner::CastFromSky(float x, float length) const {
  constexpr float kSky = 600;
  // The ray starts at a height of 600, so a length of 1000 reaches down to -400.
  return Physics::CastRay({x, kSky}, Physics::kDown, length, groundMask);
}

ENGINE_COMPONENT(CoinSpawner);

void CoinSpawner::Item::Describe(Schema<Item>& schema) {
  schema.Field("template", &Item::pattern).Optional("chance", &Item::chance);
}

void CoinSpawner::Describe(Schema<CoinSpawner>& schema) {
  schema.Inherit<PickupSpawner>().Field("coinPatterns", &CoinSpawner::coinPatterns);
}

void CoinSpawner::OnCreate() {
  // The coins look up their ground through this on their first frame.
  Instance = this;
  std::vector<float> chances;
  for (const Item& item : coinPatterns) chances.push_back(item.chance);
  for (const RayHit& location : FindLocations()) {
    // The draw returns a position in chances, which must therefore keep the order of coinPatterns.
    coinItems.push_back(At(coinPatterns, GameManager::Random(chances)).pattern->InstantiateAt(location.point));
  }
}

ENGINE_COMPONENT(FuelSpawner);

void FuelSpawner::Describe(Schema<FuelSpawner>& schema) {
  schema.Inherit<PickupSpawner>().Field("fuelTemplate", &FuelSpawner::fuelTemplate);
}

std::optional<RayHit> FuelSpawner::FindGround(float x) const {
  std::optional<RayHit> ground = CastFromSky(x, 10200);
  // Looks a little to each side, nearest first, so that a narrow gap does not end the row. The hit
  // then lies up to 5 away from x, while the walk goes on from x itself.
  for (const float aside : {1.0f, -1.0f, 5.0f, -5.0f}) {
    if (!ground) ground = CastFromSky(x + aside, 1200);
  }
  return ground;
}

// A can belongs to the ground under it, so that it travels with a plank.
void FuelSpawner::OnCreate() {
  Instance = this;
  for (const RayHit& location : FindLocations()) {
    fuelItems.push_back(fuelTemplate->InstantiateAt(location.point, 0, &location.collider->Owner())->Get<fuel_item>());
  }
}
