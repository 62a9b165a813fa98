#pragma once

#include "track/zones/zone_trigger.h"

// A stretch of wind, which pushes the car and changes how it turns.
class AirZone : public engine::Component {
 public:
  static void Describe(engine::Schema<AirZone>& schema);

  engine::Vec2 Wind() const { return wind; }
  float LiftPowerMultiplier() const { return liftPowerMultiplier; }
  float AngularSpeedMultiplier() const { return angularSpeedMultiplier; }
  float AirControlMultiplier() const { return airControlMultiplier; }

 private:
  void OnCreate() override;

  engine::Vec2 wind;
  float liftPowerMultiplier = 1;
  float angularSpeedMultiplier = 1;
  float airControlMultiplier = 1;
};

// Marks a trigger as an air zone's area.
class AirZoneTrigger : public ZoneTrigger {
 public:
  static void Describe(engine::Schema<AirZoneTrigger>& schema);

  const engine::Ref<AirZone>& Zone() const { return zone; }

 private:
  engine::Ref<AirZone> zone;
};
