#pragma once

#include "engine/content/template.h"
#include "engine/scene/component.h"

// Rains meteors while the car is inside its trigger. Its timers stand still otherwise.
class MeteorShower : public engine::Component {
 public:
  static constexpr float spawnOffsetY = 50;

  static void Describe(engine::Schema<MeteorShower>& schema);

  bool IsActive() const { return carsInArea > 0; }

 protected:
  // This far to the right of the shower, with a random tilt and size.
  void SpawnMeteor(float offsetX) const;

  float areaWidth = 150;

 private:
  virtual void Advance(float seconds) = 0;

  void OnFrame() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  engine::Ref<engine::Template> meteorTemplate;
  float spawnAngleMin = -30;
  float spawnAngleMax = 30;
  float meteorScaleMin = 6;
  float meteorScaleMax = 9;
  float meteorSpeed = 30;
  int meteorDamage = 20;

  int carsInArea = 0;
};

// Sweeps a row of fixed points, once every `cycleCooldown`.
class LinearMeteorShower : public MeteorShower {
 public:
  static void Describe(engine::Schema<LinearMeteorShower>& schema);

 private:
  struct Spawner {
    float offsetX = 0;
    float delay = 0;
    float timeLeft = 0;
    int spawnIndex = 0;
  };

  void OnFirstFrame() override;
  void Advance(float seconds) override;
  void StartCycle();

  float cycleLength = 2;
  float cycleCooldown = 7;
  bool isReversed = false;
  int spawnPositionCount = 5;
  int spawnCountPerPosition = 3;
  float spawnCooldownPerPosition = 1;

  float cycleTimeLeft = 0;
  std::vector<Spawner> spawnPositions;
};

// Drops meteors anywhere for `cycleLength`, once every `cycleCooldown`.
class RandomMeteorShower : public MeteorShower {
 public:
  static void Describe(engine::Schema<RandomMeteorShower>& schema);

 private:
  void Advance(float seconds) override;

  float cycleLength = 5;
  float cycleCooldown = 3;
  float spawnFrequencyMin = 0.6f;
  float spawnFrequencyMax = 1.2f;

  float spawnTimeLeft = 0;
  float cooldownTimeLeft = 0;
  float cycleTimeLeft = 0;
};
