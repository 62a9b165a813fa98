#pragma once

#include "engine/scene/component.h"
#include "vehicle/particle_identifier.h"

// A strip of special ground, such as mud or ice. The car reads it while its wheels are on it.
class TerrainZone : public engine::Component {
 public:
  static void Describe(engine::Schema<TerrainZone>& schema);

  float WheelFrictionMultiplier() const { return wheelFrictionMultiplier; }
  float PullPowerMultiplier() const { return pullPowerMultiplier; }
  float InertiaBrakeMultiplier() const { return inertiaBrakeMultiplier; }
  bool Damage() const { return damage; }
  // Seconds per point of damage.
  float DamagePeriod() const { return damagePeriod; }
  ParticleIdentifier WheelParticles() const { return wheelParticles; }

 private:
  float wheelFrictionMultiplier = 1;
  float pullPowerMultiplier = 1;
  float inertiaBrakeMultiplier = 0;
  bool damage = false;
  float damagePeriod = 0;
  ParticleIdentifier wheelParticles = ParticleIdentifier::None;
};

// Marks a trigger as a terrain zone's area.
class TerrainZoneTrigger : public engine::Component {
 public:
  static void Describe(engine::Schema<TerrainZoneTrigger>& schema);

  const engine::Ref<TerrainZone>& Zone() const { return zone; }

 private:
  engine::Ref<TerrainZone> zone;
};
