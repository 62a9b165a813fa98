/*
 * Spawns meteors above a trigger area on timers. The base class counts car contacts and calls
 * Advance with the frame time only while the count is above zero and the race runs, so a subclass
 * keeps its place when the car leaves. Each subclass decides when and at which offset to call
 * SpawnMeteor. The linear one works through a prepared row of points, the random one picks a new
 * offset and a new wait for each meteor.
 */
#include "track/hazards/meteor_showers.h"

#include "engine/content/schema.h"
#include "engine/core/random.h"
#include "race/game_manager.h"
#include "track/car_contact.h"
#include "track/hazards/meteor.h"

using namespace engine;

void MeteorShower::Describe(Schema<MeteorShower>& schema) {
  schema.Field("meteorTemplate", &MeteorShower::meteorTemplate)
      .Optional("areaWidth", &MeteorShower::areaWidth)
      .Optional("spawnAngleMin", &MeteorShower::spawnAngleMin)
      .Optional("spawnAngleMax", &MeteorShower::spawnAngleMax)
      .Optional("meteorScaleMin", &MeteorShower::meteorScaleMin)
      .Optional("meteorScaleMax", &MeteorShower::meteorScaleMax)
      .Optional("meteorSpeed", &MeteorShower::meteorSpeed)
      .Optional("meteorDamage", &MeteorShower::meteorDamage);
}

void MeteorShower::SpawnMeteor(float offsetX) const {
  const Ref<Object> meteor = meteorTemplate->Instantiate({}, [&](Object& copy) {
    copy.SetLocalPosition(Owner().Position() + Vec2{offsetX, spawnOffsetY});
    copy.SetLocalRotation(Random::Float(spawnAngleMin, spawnAngleMax));
    copy.SetScale(Random::Float(meteorScaleMin, meteorScaleMax));
  });
  // Comes after the callback has set the tilt, because Initialize turns the meteor's own downward
  // axis into its velocity.
  meteor->Get<Meteor>()->Initialize(meteorSpeed, meteorDamage);
}

void MeteorShower::OnFrame() {
  if (IsActive() && !GameManager::RaceEnded()) Advance(Time::Delta());
}

void MeteorShower::OnTriggerEnter(Collider& other) {
  // A count rather than a flag: if two colliders of one car enter, the first to leave must not
  // stop the shower.
  if (CarOf(other)) ++carsInArea;
}

void MeteorShower::OnTriggerExit(Collider& other) {
  if (CarOf(other)) --carsInArea;
}

ENGINE_COMPONENT(LinearMeteorShower);

void LinearMeteorShower::Describe(Schema<LinearMeteorShower>& schema) {
  schema.Inherit<MeteorShower>()
      .Optional("cycleLength", &LinearMeteorShower::cycleLength)
      .Optional("cycleCooldown", &LinearMeteorShower::cycleCooldown)
      .Optional("isReversed", &LinearMeteorShower::isReversed)
      .Optional("spawnPositionCount", &LinearMeteorShower::spawnPositionCount)
      .Optional("spawnCountPerPosition", &LinearMeteorShower::spawnCountPerPosition)
      .Optional("spawnCooldownPerPosition", &LinearMeteorShower::spawnCooldownPerPosition);
}

void LinearMeteorShower::OnFirstFrame() {
  if (spawnPositionCount == 1) {
    // One point sits at the centre with no delay. The formula below would divide zero by zero for
    // it.
    spawnPositions.emplace_back();
  } else {
    for (int i = 0; i < spawnPositionCount; ++i) {
      // Runs from 0 to 1 along the row. With 5 points, a width of 150 and a cycleLength of 2, the
      // offsets are -75, -37.5, 0, 37.5 and 75, and the delays 0, 0.5, 1, 1.5 and 2. Reversing
      // flips the offsets but not the delays, so the sweep starts at the right.
      const float along = static_cast<float>(i) / static_cast<float>(spawnPositionCount - 1);
      spawnPositions.push_back({(isReversed ? 0.5f - along : along - 0.5f) * areaWidth, along * cycleLength});
    }
  }
  StartCycle();
}

void LinearMeteorShower::Advance(float seconds) {
  for (Spawner& spawner : spawnPositions) {
    // A point that has dropped its share is skipped before its timer is touched, and waits for the
    // next cycle.
    if (spawner.spawnIndex >= spawnCountPerPosition || (spawner.timeLeft -= seconds) > 0) continue;
    spawner.timeLeft = spawnCooldownPerPosition;
    ++spawner.spawnIndex;
    SpawnMeteor(spawner.offsetX);
  }
  // The cooldown counts from the start of a cycle. By default the last point drops at about 3, 4
  // and 5 seconds, well before the restart at 7. A shorter cooldown cuts off the meteors still
  // due.
  if ((cycleTimeLeft -= seconds) <= 0) StartCycle();
}

void LinearMeteorShower::StartCycle() {
  cycleTimeLeft = cycleCooldown;
  for (Spawner& spawner : spawnPositions) {
    spawner.spawnIndex = 0;
    // Even the point without a delay waits one spawn cooldown before its first meteor.
    spawner.timeLeft = spawnCooldownPerPosition + spawner.delay;
  }
}

ENGINE_COMPONENT(RandomMeteorShower);

void RandomMeteorShower::Describe(Schema<RandomMeteorShower>& schema) {
  schema.Inherit<MeteorShower>()
      .Optional("cycleLength", &RandomMeteorShower::cycleLength)
      .Optional("cycleCooldown", &RandomMeteorShower::cycleCooldown)
      .Optional("spawnFrequencyMin", &RandomMeteorShower::spawnFrequencyMin)
      .Optional("spawnFrequencyMax", &RandomMeteorShower::spawnFrequencyMax);
}

void RandomMeteorShower::Advance(float seconds) {
  // The timer starts at zero, so the first active frame opens a cycle. It runs alongside the
  // cycle, so a pause appears only where cycleCooldown is longer than cycleLength.
  if ((cooldownTimeLeft -= seconds) <= 0) {
    // Makes the first meteor of a cycle fall in this same call.
    spawnTimeLeft = 0;
    cooldownTimeLeft = cycleCooldown;
    cycleTimeLeft = cycleLength;
  }
  if (cycleTimeLeft <= 0) return;
  cycleTimeLeft -= seconds;
  if ((spawnTimeLeft -= seconds) > 0) return;
  SpawnMeteor(Random::Float(-areaWidth / 2, areaWidth / 2));
  // Despite their names, these two bounds are the seconds between meteors, so larger values mean
  // fewer of them.
  spawnTimeLeft = Random::Float(spawnFrequencyMin, spawnFrequencyMax);
}
