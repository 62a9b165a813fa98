/*
 * Reads a wind zone's settings and scales its wind by the player's wind skill when the zone is
 * created.
 */
#include "track/zones/air_zone.h"

#include "engine/content/schema.h"
#include "vehicle/skills/skills.h"

ENGINE_COMPONENT(AirZone);

void AirZone::Describe(engine::Schema<AirZone>& schema) {
  schema.Field("wind", &AirZone::wind)
      .Optional("liftPowerMultiplier", &AirZone::liftPowerMultiplier)
      .Optional("angularSpeedMultiplier", &AirZone::angularSpeedMultiplier)
      .Optional("airControlMultiplier", &AirZone::airControlMultiplier);
}

// Changes the stored wind itself, so Wind() returns the scaled value from here on, and running
// this again would scale it twice.
void AirZone::OnCreate() { wind *= Brenwick::Skills::WindSkill::Load()->WindForceMultiplier(); }

ENGINE_COMPONENT(AirZoneTrigger);

void AirZoneTrigger::Describe(engine::Schema<AirZoneTrigger>& schema) { schema.Field("zone", &AirZoneTrigger::zone); }
