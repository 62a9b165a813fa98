/*
 * Fits a zone to the ground of the terrain above it in the hierarchy. Once loaded, a zone with a
 * strip takes its stretch of the course, then places its trigger, caps and strip along it. A zone
 * without a strip stays as authored.
 */
#include "track/zones/terrain_zone.h"

#include "engine/content/schema.h"
#include "track/terrain/terrain.h"

using namespace engine;

ENGINE_COMPONENT(TerrainZone);

void TerrainZone::Describe(Schema<TerrainZone>& schema) {
  schema.Optional("strip", &TerrainZone::strip)
      .Optional("trigger", &TerrainZone::trigger)
      .Optional("startCap", &TerrainZone::startCap)
      .Optional("endCap", &TerrainZone::endCap)
      .Optional("startCapOffset", &TerrainZone::startCapOffset)
      .Optional("endCapOffset", &TerrainZone::endCapOffset)
      .Optional("distance", &TerrainZone::distance)
      .Optional("wheelFrictionMultiplier", &TerrainZone::wheelFrictionMultiplier)
      .Optional("pullPowerMultiplier", &TerrainZone::pullPowerMultiplier)
      .Optional("inertiaBrakeMultiplier", &TerrainZone::inertiaBrakeMultiplier)
      .Optional("damage", &TerrainZone::damage)
      .Optional("damagePeriod", &TerrainZone::damagePeriod)
      .Optional("wheelParticles", &TerrainZone::wheelParticles);
}

void TerrainZone::OnLoaded() {
  // The period matters only with damage, so a harmless zone may leave it out.
  if (damage && damagePeriod <= 0) throw Error("a zone that does damage needs a damagePeriod");
  if (strip) Initialize();
}

void TerrainZone::Initialize() {
  const float x = Owner().Position().x;
  // The zone's x is its left end: at 20 with a distance of 15, it covers 20 to 35.
  Initialize(x, x + static_cast<float>(distance));
}

void TerrainZone::Initialize(float startX, float endX) {
  const Ref<Terrain> terrain = Owner().GetInParents<Terrain>();
  if (!terrain) return Log::Error("TerrainZone: parent terrain is null!");
  std::vector<Vec2> path = terrain->GetCourse().Between(startX, endX);
  // Between returns both ends in any case, so a usable path has at least one course point strictly
  // inside. A rejected zone has not been moved yet.
  if (path.size() <= 2)
    return Log::Error("Path too short: vertices: {0}, start: {1}, end: {2}", path.size(), startX, endX);

  // Height 0 lets the path's heights serve as local ones.
  Owner().SetPosition({startX, 0});
  trigger->Resize(Round(endX - startX));
  if (startCap) startCap->SetPosition(path.front() + startCapOffset);
  if (endCap) endCap->SetPosition(path.back() + endCapOffset);
  // The strip is drawn relative to the zone, whereas the caps above needed the world positions.
  for (Vec2& point : path) point.x -= startX;
  Terrain::LayStrip(*strip, path);
}

ENGINE_COMPONENT(TerrainZoneTrigger);

void TerrainZoneTrigger::Describe(Schema<TerrainZoneTrigger>& schema) {
  schema.Field("zone", &TerrainZoneTrigger::zone);
}
