#include "track/zones/terrain_zone.h"

#include "engine/content/schema.h"

ENGINE_COMPONENT(TerrainZone);

void TerrainZone::Describe(engine::Schema<TerrainZone>& schema) {
  schema.Optional("wheelFrictionMultiplier", &TerrainZone::wheelFrictionMultiplier)
      .Optional("pullPowerMultiplier", &TerrainZone::pullPowerMultiplier)
      .Optional("inertiaBrakeMultiplier", &TerrainZone::inertiaBrakeMultiplier)
      .Optional("damage", &TerrainZone::damage)
      .Optional("damagePeriod", &TerrainZone::damagePeriod)
      .Optional("wheelParticles", &TerrainZone::wheelParticles);
}

ENGINE_COMPONENT(TerrainZoneTrigger);

void TerrainZoneTrigger::Describe(engine::Schema<TerrainZoneTrigger>& schema) {
  schema.Field("zone", &TerrainZoneTrigger::zone);
}
