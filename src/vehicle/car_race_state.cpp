// The car's health and boosters, and the four ways in which its race ends.

#include "economy/counters/effect_earning.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/storage/prefs.h"
#include "race/game_manager.h"
#include "race/hud/gauges.h"
#include "race/hud/play_gui.h"
#include "shell/audio/sound_manager.h"
#include "track/zones/terrain_zone.h"
#include "vehicle/car_controller.h"
#include "vehicle/skills/skills.h"
#include "vehicle/wheel_particle_manager.h"

using namespace engine;
using namespace Brenwick::Skills;

namespace {

constexpr auto kHealthKey = "GenericHP";
constexpr float kStandstill = 0.5f;
constexpr float kEmptyTankDeceleration = 10;
constexpr float kCrashWait = 2;
// A car that falls or rocks on after the line must still get its result.
constexpr float kLongestFinishBrake = 10;
constexpr float kLongestDustTrail = 15;
constexpr int kRefillIconsWorth = 10;

}  // namespace

// Health is kept in the preferences under one key, not in the car, so car objects share it.
// Without an entry the car has full health.
int CarController::Health() { return Prefs::GetInt(kHealthKey, defaultHealth); }
void CarController::SetHealth(int health) { Prefs::SetInt(kHealthKey, health); }

void CarController::ShowHealth() {
  if (play_GUI::Instance) play_GUI::Instance->HealthBar()->SetHealth(Health(), defaultHealth);
}

void CarController::Damage(int damage) {
  if (invulnerable) return;
  // The result stops at zero: 3 health less 5 damage is stored as 0, which the next line takes as
  // a crash. Further hits reach CrashCar again, but it ignores a dead car.
  SetHealth(std::max(0, SaturatingSubtract(Health(), damage)));
  if (Health() == 0) CrashCar();
  ShowHealth();
}

void CarController::Repair() {
  SetHealth(defaultHealth);
  ShowHealth();
}

// What the wheels throw up, and what a harmful zone does to the car.
void CarController::FeelGround() {
  if (!terrainZone) {
    const bool spinning = isGrounded && GasHeld() && gasHoldTime <= kLongestDustTrail;
    return wheelParticleManager->SetState(GameManager::Instance->groundParticles, spinning);
  }
  // The order of the tests matters: the time left runs down only while the car is on the ground in
  // a harmful zone. With a period of 0.5 s it loses one point about every half second.
  if (isGrounded && terrainZone->Damage() && (zoneDamageTimeLeft -= Time::Delta()) <= 0) {
    zoneDamageTimeLeft = terrainZone->DamagePeriod();
    Damage(1);
  }
  wheelParticleManager->SetState(terrainZone->WheelParticles(), isGrounded && (GasHeld() || BrakeHeld()));
}

void CarController::ActivateNitro() {
  if (!NitroBooster) return;
  const auto power = NitroPowerSkill::Load();
  const auto time = NitroTimeSkill::Load();
  // Skill and booster multiply: 1.1 and 1.5 give 1.65. The routine receives plain numbers, so the
  // booster can be used up while the burn goes on.
  StartRoutine(BurnNitro(power->PullPowerMultiplier() * NitroBooster->PullPowerMultiplier(),
                         power->SpeedMultiplier() * NitroBooster->SpeedMultiplier(),
                         time->PullPowerTimeMultiplier() * NitroBooster->PullPowerTime(),
                         time->SpeedTimeMultiplier() * NitroBooster->SpeedTime()));
  UseUp(NitroBooster);
}

Routine CarController::BurnNitro(float pullFactor, float speedFactor, float pullTime, float speedTime) {
  const float usualPull = std::exchange(pullPower, pullPower * pullFactor);
  const float usualSpeed = std::exchange(maxSpeed, maxSpeed * speedFactor);
  SetNitro(true);
  // The waits follow one another, so the speed boost outlasts the pull: with 3 s and 2 s, the pull
  // ends after 3 s and the higher top speed after 5 s.
  co_await Seconds(pullTime);
  pullPower = usualPull;
  SetNitro(false);
  co_await Seconds(speedTime);
  maxSpeed = usualSpeed;
}

void CarController::SetNitro(bool on) {
  nitroBurning = on;
  nitroEffect->SetActive(on);
  if (!SoundManager::Instance) return;
  on ? SoundManager::play_scale(SoundManager::Instance->no2, 1.2f, true)
     : SoundManager::stop(SoundManager::Instance->no2);
}

void CarController::ActivateShield() {
  if (!ShieldBooster) return;
  StartRoutine(HoldShield(ShieldBooster->ActiveTime() * ShieldSkill::Load()->ShieldTimeMultiplier()));
  UseUp(ShieldBooster);
}

Routine CarController::HoldShield(float seconds) {
  SetShield(true);
  co_await Seconds(seconds);
  SetShield(false);
}

void CarController::SetShield(bool on) {
  // This blocks Damage only. CrashCar does not look at it, so a hit on the DeadTrigger still ends
  // the run.
  invulnerable = on;
  if (shieldEffect) shieldEffect->SetActive(on);
}

bool CarController::HasFuel() { return GameManager::Instance->totalFuel > 0; }

void CarController::CheckFuel() {
  if (HasFuel() || isDead || reachedFinishLine) return;
  // A refill booster is spent by itself as soon as the tank is empty, before the car can be
  // declared stopped.
  if (FuelRefillBooster) {
    GameManager::Instance->totalFuel = 100;
    UseUp(FuelRefillBooster);
    if (SoundManager::Instance) SoundManager::play_scale(SoundManager::Instance->refuel, 2);
    if (const auto display = play_GUI::Instance) {
      effect_earning::spawn_GUI(effect_earning::TYPE::FUEL, display->FuelIcon(), kRefillIconsWorth);
      display->OnFuelRefillUsed();
    }
  } else if (body->Velocity().Length() <= kStandstill) {
    // Being dead makes OnPhysicsStep return early and keeps the other endings from reporting this
    // race too.
    isDead = true;
    Freeze();
    GameManager::Instance->OnCarFuelEmpty(*this);
    GameManager::Instance->OnCarStoppedAfterFuelEmpty(*this);
  } else if (isGrounded) {
    // The mass cancels out, so each car slows by 10 units per second squared: a car of mass 20
    // gets a force of 200. In the air it flies on unbraked.
    body->AddForce(-body->Mass() * kEmptyTankDeceleration * body->Velocity().Normalized());
  }
}

void CarController::CrashCar() {
  if (isDead || reachedFinishLine) return;
  isDead = true;
  GameManager::Instance->OnCarCrashed(*this);
  // The wait of a crash that was undone must not report this one.
  crashWait.Stop();
  crashWait = StartRoutine(WaitAfterCrash());
}

Routine CarController::WaitAfterCrash() {
  controlsEnabled = false;
  co_await Seconds(kCrashWait);
  // A Respawn during the wait clears isDead, and then there is no crash left to report.
  if (isDead) GameManager::Instance->OnCarStoppedAfterCrash(*this);
}

void CarController::CheckFinishConditions() {
  if (reachedFinishLine || isDead || !GameManager::Instance->FinishConditionsMet(*this)) return;
  // Set before the callback and the routine, so that a later check cannot finish the race twice
  // and a crash while braking is ignored.
  reachedFinishLine = true;
  GameManager::Instance->OnFinishLineReached(*this);
  StartRoutine(BrakeAfterFinish());
}

Routine CarController::BrakeAfterFinish() {
  // Scaled by the mass, this slows the car by 28 to 56 units per second squared, whatever it
  // weighs.
  const float force = body->Mass() * Random::Float(28, 56);
  const double realStart = Time::Real();
  const double gameStart = Time::Game();
  controlsEnabled = false;
  Vec2 velocity = body->Velocity();
  while (velocity.Length() > kStandstill && Time::Game() - gameStart < kLongestFinishBrake) {
    velocity = body->Velocity();
    if (isGrounded) body->AddForce(-force * velocity.Normalized());
    // One push per physics step; without this wait the loop would pile up forces while the
    // velocity never changed.
    co_await NextPhysicsStep();
  }
  Freeze();
  // The car then stands for as long as it braked, by the clock that advanced less: 2 s of real
  // time and 1 s of game time give a wait of 1.
  const auto took = static_cast<float>(std::min(Time::Real() - realStart, Time::Game() - gameStart));
  if (took > 0) co_await Seconds(took);
  if (reachedFinishLine) GameManager::Instance->OnCarStoppedAfterFinish(*this);
}

void CarController::TimeUp() {
  if (isDead || reachedFinishLine) return;
  Freeze();
  isDead = true;
  GameManager::Instance->OnTimeUp(*this);
}

// The wheels turn over with the chassis; left behind, their joints would tear it round again.
void CarController::Respawn() {
  isDead = false;
  controlsEnabled = true;
  const Vec2 pivot = body->Position();
  const float turn = -body->Rotation();
  // Each piece is swung about the chassis by the opposite of its tilt. With the chassis at (10, 5)
  // and upside down, a wheel at (9, 6) has the offset (-1, 1), which becomes (1, -1), and it lands
  // at (11, 4).
  for (const Ref<RigidBody>& piece : Root().GetAllInTree<RigidBody>()) {
    piece->SetPosition(pivot + (piece->Position() - pivot).Rotated(turn));
    piece->SetVelocity({});
    piece->SetAngularVelocity(0);
  }
  body->SetRotation(0);
  body->AddForce({0, 8});
}

void CarController::Freeze() {
  Get<AudioSource>()->Stop();
  wheelParticleManager->Stop(WheelParticleManager::Stopping::Emission);
  // The wheels are bodies of their own and must be held together with the chassis. Unfreeze sets
  // None on all of them, so a constraint that a piece had before is lost.
  ConstrainAll(Constraint::FreezeAll);
  SetEnabled(false);
}

void CarController::Unfreeze() {
  Get<AudioSource>()->Play();
  SetEnabled(true);
  ConstrainAll(Constraint::None);
}

void CarController::ConstrainAll(Constraint constraint) {
  for (const Ref<RigidBody>& piece : Root().GetAllInTree<RigidBody>()) piece->SetConstraint(constraint);
}

void CarController::DropWheels() {
  if (GameManager::ActiveGameMode() != GameMode::Adventure) return;
  for (const Ref<WheelJoint>& joint : Owner().GetAll<WheelJoint>()) joint->DestroyComponent();
}

Routine CarController::BreakThrough(Vec2 velocity, float fraction) {
  body->SetVelocity(velocity);
  co_await NextPhysicsStep();
  // The velocity is imposed on two steps in a row, so a collision in between cannot slow the car;
  // only then is the loss applied. A velocity of (20, 0) with a fraction of 0.8 ends as (16, 0).
  body->SetVelocity(velocity);
  co_await NextPhysicsStep();
  body->SetVelocity(velocity * fraction);
}
