#pragma once

#include "engine/render/mesh_renderer.h"
#include "track/zones/zone_trigger.h"
#include "vehicle/particle_identifier.h"

class TerrainZoneTrigger;

// A strip of special ground, such as mud or ice. The car reads it while its wheels are on it.
class TerrainZone : public engine::Component {
 public:
  static void Describe(engine::Schema<TerrainZone>& schema);

  static bool IsWithinRange(float rangeStart, float rangeEnd, float check) {
    return rangeStart <= check && check <= rangeEnd;
  }
  static bool IntersectsRange(float rangeStart, float rangeEnd, float checkStart, float checkEnd) {
    return IsWithinRange(rangeStart, rangeEnd, checkStart) || IsWithinRange(rangeStart, rangeEnd, checkEnd);
  }

  // Lays the strip, its trigger and its caps along the terrain above this object; by default from its own x on.
  void Initialize();
  void Initialize(float startX, float endX);

  int Distance() const { return distance; }
  float WheelFrictionMultiplier() const { return wheelFrictionMultiplier; }
  float PullPowerMultiplier() const { return pullPowerMultiplier; }
  float InertiaBrakeMultiplier() const { return inertiaBrakeMultiplier; }
  bool Damage() const { return damage; }
  // Seconds per point of damage.
  float DamagePeriod() const { return damagePeriod; }
  ParticleIdentifier WheelParticles() const { return wheelParticles; }

 private:
  void OnLoaded() override;

  engine::Ref<engine::MeshRenderer> strip;
  engine::Ref<TerrainZoneTrigger> trigger;
  engine::Ref<engine::Object> startCap;
  engine::Ref<engine::Object> endCap;
  engine::Vec2 startCapOffset{-0.5f, -0.1f};
  engine::Vec2 endCapOffset{0.5f, -0.1f};
  int distance = 50;
  float wheelFrictionMultiplier = 1;
  float pullPowerMultiplier = 1;
  float inertiaBrakeMultiplier = 0;
  bool damage = false;
  float damagePeriod = 0;
  ParticleIdentifier wheelParticles = ParticleIdentifier::None;
};

// Marks a trigger as a terrain zone's area.
class TerrainZoneTrigger : public ZoneTrigger {
 public:
  static void Describe(engine::Schema<TerrainZoneTrigger>& schema);

  const engine::Ref<TerrainZone>& Zone() const { return zone; }

 private:
  engine::Ref<TerrainZone> zone;
};
