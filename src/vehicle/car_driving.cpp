// The forces on the car. Positive torque lifts its nose.

#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "race/game_manager.h"
#include "shell/audio/sound_manager.h"
#include "shell/effects/simple_effects.h"
#include "shell/foundation/resources_controller_v1.h"
#include "track/zones/air_zone.h"
#include "track/zones/terrain_zone.h"
#include "vehicle/car_controller.h"
#include "vehicle/sensors/ground_trigger_v1.h"

using namespace engine;

namespace {

// With no ground within this distance below the car, Pull adds no drive force, only the lift
// torque.
constexpr float kGroundRayLength = 30;
// The share of its missing speed that the motor gains per second.
constexpr float kMotorRamp = 1.4f;
// From the ground's normal: a little past a right angle, so that the pull also presses the car down.
constexpr float kPullAngle = 92;
constexpr float kMinControlFlyTime = 0.2f;
constexpr float kSlowMotionAirTorque = 1500;
constexpr float kPitchRate = 2;
constexpr float kTimeWaitBalance = 0.5f;
constexpr float kBalanceKickTorque = 2500;

}  // namespace

void CarController::Acceleration() {
  gasPressed = true;
  HoriTemp = 1;
}

void CarController::Brake() {
  brakePressed = true;
  HoriTemp = -1;
}

void CarController::ReleaseGas() {
  gasPressed = false;
  // The brake may still be down, so control passes to it: HoriTemp becomes -1, not 0. ReleaseBrake
  // mirrors this.
  HoriTemp = brakePressed ? -1 : 0;
}

void CarController::ReleaseBrake() {
  brakePressed = false;
  HoriTemp = gasPressed ? 1 : 0;
}

// GasHeld and BrakeHeld can both be true when HoriTemp and the axis disagree. DriveOnGround and
// RotateInAir then let the gas win, while Pull applies both lifts.
bool CarController::GasHeld() const { return HoriTemp > 0 || Input::HorizontalAxis() > 0; }
bool CarController::BrakeHeld() const { return HoriTemp < 0 || Input::HorizontalAxis() < 0; }

float CarController::RPM_percent() {
  // With no motor power the last ratio is kept, which also avoids dividing by zero.
  if (motorPower != 0) last_RPM = std::abs(motorBack.speed) / motorPower;
  return last_RPM;
}

void CarController::OnPhysicsStep() {
  if (isDead || !GameManager::RaceStarted() || GameManager::RaceEnded()) return;
  isGrounded ? DriveOnGround() : ApplyBrakeDrag();
  ApplyZones();
  if (!isGrounded && sensor->IsSetUp() && sensor->HangTime() >= kMinControlFlyTime) RotateInAir();
  if (AutoBalanceAllowed()) AutoBalance();
  CheckFuel();
  UpdateEngineSound();
  // Off mobile the axis overwrites HoriTemp at the end of each step, so a value set by
  // Acceleration or Brake lasts no longer than that.
  if (!isMobile) HoriTemp = Input::HorizontalAxis();
  ClampAngularVelocity();
  lastVelocity = body->Velocity();
}

void CarController::DriveOnGround() {
  const float direction = GasHeld() ? 1 : BrakeHeld() ? -1 : 0;
  // Forward drive is a negative motor speed. Each step closes a fixed share of the gap, so the
  // motor gains quickly at first and then ever more slowly. With a step of 0.02 s the share is
  // 0.028: towards -1000 the speed goes 0, -28, about -55. Without a pedal it drops to 0 at once.
  motorBack.speed = direction == 0 ? 0 : Lerp(motorBack.speed, -direction * motorPower, Time::kStep * kMotorRamp);
  motorFront.speed = motorBack.speed;

  // The sign matters: with maxSpeed 20 and speed 22 the gas is cut, but the brake still works,
  // since -22 is below 20.
  const bool atSpeedLimit = direction * speed >= maxSpeed;
  const bool drive = direction != 0 && controlsEnabled && HasFuel() && !atSpeedLimit;
  // Called even when the car is not driven, because this is what switches the motors off.
  RunMotors(drive);
  if (drive) Pull(direction);
  if (sensor->FrontWheelFlying() && sensor->BackWheelFlying()) body->AddForce({0, -downForce});
  if (direction == 0) Coast();
}

void CarController::RunMotors(bool drive) {
  const auto run = [&](const Ref<WheelJoint>& joint, WheelJoint::Motor motor, float groundTime) {
    if (!joint) return;
    if (drive) joint->SetMotor(motor);
    // Each wheel waits for its own torqueDelay on the ground, so one wheel can drive while the
    // other still has its motor off.
    joint->SetMotorOn(drive && enginePower != 0 && groundTime >= torqueDelay);
  };
  run(motorWheel, motorBack, sensor->BackWheelGroundTime());
  run(motorWheel2, motorFront, sensor->FrontWheelGroundTime());
}

void CarController::Pull(float direction) {
  if (const auto ground = Physics::CastRay(Position(), Physics::kDown, kGroundRayLength, raycastMask)) {
    const TerrainZone* terrain = TerrainUnderWheels();
    const float power = pullPower * (terrain ? terrain->PullPowerMultiplier() : 1);
    // On flat ground with the car level, the normal points at 90 degrees. The gas turns it to -2
    // and the brake to 182, so both pushes lean 2 degrees into the ground.
    body->AddLocalForce(ground->normal.Rotated(-direction * kPullAngle) * power);
  }

  // A wind changes the lift only while the car drives into it.
  const auto lift = [&](float towards) {
    const bool headwind = airZone && airZone->Wind().x * towards < 0;
    body->AddTorque(towards * liftPower * (headwind ? airZone->LiftPowerMultiplier() : 1));
  };
  if (GasHeld()) lift(1);
  if (BrakeHeld()) lift(-1);
}

void CarController::Coast() {
  if (sensor->Surface() == SurfaceType::Ground) ApplyBrakeDrag();
  if (sensor->Surface() != SurfaceType::Swing) return;
  // On a swing the brake drag is left out; clearing the spin at each step without a pedal keeps
  // the wheels from rolling instead.
  backWheelBody->SetAngularVelocity(0);
  frontWheelBody->SetAngularVelocity(0);
}

// The force has the same size at any speed above zero, unlike a zone's inertia brake, which grows
// with the speed.
void CarController::ApplyBrakeDrag() { body->AddForce(-brakeForce * body->Velocity().Normalized()); }

const TerrainZone* CarController::TerrainUnderWheels() const {
  // A zone counts only while the sensor reports plain ground, so callers must expect null even
  // when terrainZone is set.
  return sensor->Surface() == SurfaceType::Ground ? terrainZone.OrNull() : nullptr;
}

void CarController::ApplyZones() {
  // Starting from the default at each step keeps the multiplier from compounding and brings the
  // usual friction back outside the zone: 0.8 under a multiplier of 0.5 stays at 0.4.
  float friction = defaultWheelFriction;
  if (const TerrainZone* terrain = TerrainUnderWheels()) {
    friction *= terrain->WheelFrictionMultiplier();
    body->AddForce(-terrain->InertiaBrakeMultiplier() * body->Velocity());
  }
  if (friction != currentWheelFriction) SetWheelFriction(friction);
  if (airZone) body->AddForce(airZone->Wind());
}

// At normal speed the gas turns the car twice as hard as the brake. Slow motion keeps the pace of real time.
void CarController::RotateInAir() {
  const float scale = Time::Scale();
  // The torques below are divided by the scale, so a nearly stopped clock would make them
  // enormous.
  if (scale <= 0.005f) return;
  const float force = airRotateForce * (airZone ? airZone->AirControlMultiplier() : 1);
  // With a force of 600 at scale 1, the gas gives 600 + 600 = 1200 and the brake -600. At scale
  // 0.5 this torque is 3000, so the gas gives 1200 + 3000 = 4200 and the brake -3000.
  const float torque = scale > 0.95f ? force : kSlowMotionAirTorque / scale;
  if (GasHeld()) {
    body->AddTorque(force / scale + torque);
  } else if (BrakeHeld()) {
    body->AddTorque(-torque);
  }
}

bool CarController::AutoBalanceAllowed() const {
  return (sensor->IsSetUp() && !sensor->BackWheelFlying()) || !sensor->FrontWheelFlying();
}

void CarController::AutoBalance() {
  // The correction needs exactly one wheel in the air: the torque then turns the car towards the
  // side that has lost contact.
  if (!sensor->IsSetUp() || sensor->Flying()) return;
  if (sensor->FrontWheelFlying()) {
    body->AddTorque(-balanceRotateForce);
  } else if (sensor->BackWheelFlying()) {
    body->AddTorque(balanceRotateForce);
  }
}

void CarController::ClampAngularVelocity() {
  // Slow motion triples the limit, since RotateInAir uses larger torques there: 300 becomes 900.
  const float inSlowMotion = Time::Scale() > 0.99f ? 1 : 3;
  const float limit = airRotateMax * (airZone ? airZone->AngularSpeedMultiplier() : 1) * inSlowMotion;
  body->SetAngularVelocity(Clamp(body->AngularVelocity(), -limit, limit));
}

void CarController::UpdateEngineSound() {
  EngineSoundS->SetEnabled(!isDead && HasFuel() && SoundManager::is_sound_on());
  if (EngineSoundS->IsEnabled() && !EngineSoundS->IsPlaying()) EngineSoundS->Play();
  // At a rate of 2 per second, gasPitch takes half a second to cross from 0 to 1.
  gasPitch = MoveTowards(gasPitch, gasPressed || brakePressed ? 1 : 0, kPitchRate * Time::kStep);
  EngineSoundS->SetPitch(Lerp(minP, maxP, gasPitch));
}

// Twice a second, a jet at the raised end throws a rearing car back onto its wheels.
void CarController::BalanceKick() {
  if (!is_nitro_balance) return body->SetAngularDrag(DEFAULT_ANGULAR_DRAG);
  if (Time::Game() - time_nitro_balance <= kTimeWaitBalance) return;
  time_nitro_balance = Time::Game();
  // The raised drag stays on when the car is found near level; a kick takes it off first, so that
  // it does not damp the torque.
  body->SetAngularDrag(25 - body->Mass());

  const float angle = Owner().LocalRotation();
  // The car may lean 45 degrees back or 30 forward without a kick: 60 counts as nose up, 300 as
  // nose down, and 340 is left alone.
  const bool noseUp = angle > 45 && angle < 180;
  if (!noseUp && !(angle > 180 && angle < 330)) return Log::Info("STOP TURQUE");

  body->SetAngularDrag(DEFAULT_ANGULAR_DRAG);
  Log::Info("{}", body->AngularVelocity());
  // Clearing the old spin makes each kick start from rest, whatever the car was doing.
  body->SetAngularVelocity(0);
  body->AddTorque((noseUp ? -kBalanceKickTorque : kBalanceKickTorque) * MassRate());

  const std::vector<Ref<Object>> allWheels = Root().FindChild("Wheels")->Children();
  const Ref<Object> jet = resources_controller_v1::load_prefab_CLONE("effect/NO2_effect", &Owner(), true);
  // This relies on the order of the children, front wheel first, and on there being at least one:
  // front() and back() are undefined on an empty vector.
  jet->SetPosition((noseUp ? allWheels.front() : allWheels.back())->Position());
  jet->Add<destroy_after_seconds>()->seconds_wait = 0.25f;
}
