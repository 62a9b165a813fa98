#pragma once

#include "economy/upgrades/upgrade_identifier.h"
#include "engine/content/layers.h"
#include "engine/physics/joints.h"
#include "race/player.h"
#include "vehicle/boosters/booster.h"
#include "vehicle/car_tuning.h"

namespace engine {
class AudioSource;
class CircleCollider;
}  // namespace engine

class AirZone;
class SpriteRendererCustomizer;
class TerrainZone;
class WheelParticleManager;
class ground_trigger_v1;

// The player's car, on its chassis. car_controller.cpp sets it up, car_driving.cpp holds the forces of each physics
// step, and car_race_state.cpp its health, its boosters and the ways in which its race ends.
class CarController : public engine::Component, public Player {
 public:
  using UpgradeData = CarTuning;

  static constexpr int maxUpgradeLevel = CarTuning::kTopLevel;
  static constexpr int defaultHealth = 100;

  static inline engine::Ref<CarController> Instance;
  // What was picked for the race. Using a booster takes it off the list.
  static inline std::vector<engine::Ref<Brenwick::Boosters::Booster>> Boosters;
  // The chassis's height above the ground.
  static inline float fly_distance = 0;

  static void Describe(engine::Schema<CarController>& schema);

  // The selected car and its levels, which are all 10 while it is only being tried.
  static int CarID();
  static int EngineLevel() { return Level(UpgradeIdentifier::Engine); }
  static int SuspensionLevel() { return Level(UpgradeIdentifier::Suspension); }
  static int ControlLevel() { return Level(UpgradeIdentifier::Control); }
  static int TurboLevel() { return Level(UpgradeIdentifier::Turbo); }
  static int FuelLevel() { return Level(UpgradeIdentifier::Fuel); }

  std::string DisplayName() const override;
  engine::Vec2 Position() const override { return Owner().Position(); }
  bool IsLocalPlayer() const override { return true; }
  bool ReachedFinishLine() const override { return reachedFinishLine; }
  float RecordingTime() const override;
  void ShowName(const std::string& name) override;

  // The pedals.
  void Acceleration();
  void Brake();
  void ReleaseGas();
  void ReleaseBrake();

  // Each does nothing without its booster.
  void ActivateNitro();
  void ActivateShield();
  void UseReviveBooster() { UseUp(ReviveBooster); }

  static int Health();
  void Damage(int damage);
  void Repair();

  void CheckFinishConditions();
  // Both do nothing once the car is dead or has finished.
  void CrashCar();
  void TimeUp();
  // Back on its wheels where it is. A frozen car stays frozen.
  void Respawn();

  void Freeze();
  void Unfreeze();
  void FreezeMovementX() { body->SetConstraint(engine::Constraint::FreezeX); }
  void UnFreezeMovementX() { body->SetConstraint(engine::Constraint::None); }
  void DropWheels();
  // Carries the car through what it has just hit, then leaves it this fraction of its speed.
  void LimitVelocity(float fraction) { StartRoutine(BreakThrough(lastVelocity, fraction)); }

  void SetSuspension(float frequency, float dampingRatio);
  void SetWheelFriction(float friction);

  bool IsDead() const { return isDead; }
  bool IsGrounded() const { return isGrounded; }
  static bool HasFuel();
  const engine::Ref<engine::RigidBody>& Body() const { return body; }
  const engine::RigidBody& BackWheel() const { return *backWheelBody; }
  engine::Vec2 LastVelocity() const { return lastVelocity; }
  engine::Ref<SpriteRendererCustomizer> Customizer() const;
  const UpgradeData& Data() const { return data; }
  // Negative while the brake is held.
  float Speed() const { return speed; }
  float MaxSpeed() const { return maxSpeed; }
  float BrakeForce() const { return brakeForce; }
  float AirRotateForce() const { return airRotateForce; }
  // Per fuel tick.
  float FuelUsage() const { return fuelUsage; }
  float MassRate() const { return body->Mass() / 10; }
  // The engine's revolutions, from 0 to 1.
  float RPM_percent();
  bool AutoBalanceAllowed() const;

  // Known from the car's first frame on.
  engine::Ref<engine::AudioSource> EngineSoundS;
  engine::Ref<Brenwick::Boosters::FuelRefillBooster> FuelRefillBooster;
  engine::Ref<Brenwick::Boosters::NitroBooster> NitroBooster;
  engine::Ref<Brenwick::Boosters::ShieldBooster> ShieldBooster;
  engine::Ref<Brenwick::Boosters::ReviveBooster> ReviveBooster;

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnFirstFrame() override;
  void OnPhysicsStep() override;
  void OnFrame() override;
  void OnAfterFrame() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  static int Level(UpgradeIdentifier line);
  // The top of the car's own tree.
  engine::Object& Root() const;
  void TakeBoosters();
  void Tune();

  // Both are true when the pedals ask for one way and the keys for the other; the gas then wins.
  bool GasHeld() const;
  bool BrakeHeld() const;
  // Null unless the wheels are on the zone's own ground.
  const TerrainZone* TerrainUnderWheels() const;
  void DriveOnGround();
  void RunMotors(bool drive);
  void Pull(float direction);
  void Coast();
  void ApplyBrakeDrag();
  void ApplyZones();
  void RotateInAir();
  void AutoBalance();
  void ClampAngularVelocity();
  void UpdateEngineSound();
  void BalanceKick();

  template <class Kind>
  static void UseUp(engine::Ref<Kind>& held) {
    const auto listed = std::ranges::find(Boosters, engine::Ref<Brenwick::Boosters::Booster>(held));
    if (held && listed != Boosters.end()) Boosters.erase(listed);
    held = nullptr;
  }
  static void SetHealth(int health);
  static void ShowHealth();
  void SetShield(bool on);
  void SetNitro(bool on);
  void FeelGround();
  void CheckFuel();
  void ConstrainAll(engine::Constraint constraint);
  engine::Routine BurnNitro(float pullFactor, float speedFactor, float pullTime, float speedTime);
  engine::Routine HoldShield(float seconds);
  engine::Routine WaitAfterCrash();
  engine::Routine BrakeAfterFinish();
  engine::Routine BreakThrough(engine::Vec2 velocity, float fraction);

  // Authored.
  UpgradeData data;
  engine::Ref<engine::Object> centerOfMass;
  engine::Ref<engine::RigidBody> backWheelBody;
  engine::Ref<engine::RigidBody> frontWheelBody;
  bool fourWheelDrive = false;
  engine::Ref<engine::Object> nitroEffect;
  engine::Ref<engine::Object> shieldEffect;
  engine::LayerMask raycastMask;
  // How long a wheel must have been on the ground before its motor drives.
  float torqueDelay = 0;
  // When clear, the keys overwrite the pedals in every step.
  bool isMobile = true;
  bool is_nitro_balance = false;
  float cameraDistance = 15;
  float gravity = -9.81f;
  // The engine's pitch at idle and at full throttle.
  float minP = 1;
  float maxP = 2.4f;

  // Worked out at the start of the race.
  float enginePower = 0;
  float motorPower = 1400;
  float pullPower = 0;
  float maxSpeed = 14;
  float liftPower = 0;
  float downForce = 0;
  float brakeForce = 0;
  float airRotateMax = 0;
  float airRotateForce = 2000;
  float balanceRotateForce = 0;
  float fuelUsage = 0;
  float defaultWheelFriction = 0;
  float DEFAULT_ANGULAR_DRAG = 0;

  engine::Ref<engine::RigidBody> body;
  engine::Ref<ground_trigger_v1> sensor;
  engine::Ref<WheelParticleManager> wheelParticleManager;
  std::vector<engine::Ref<engine::CircleCollider>> wheels;
  engine::Ref<engine::WheelJoint> motorWheel;
  engine::Ref<engine::WheelJoint> motorWheel2;
  engine::WheelJoint::Motor motorBack;
  engine::WheelJoint::Motor motorFront;
  engine::Ref<TerrainZone> terrainZone;
  engine::Ref<AirZone> airZone;

  bool gasPressed = false;
  bool brakePressed = false;
  // +1 for the gas, -1 for the brake.
  float HoriTemp = 0;
  float gasHoldTime = 0;
  float gasPitch = 0;
  float speed = 0;
  float last_RPM = 0;
  float currentWheelFriction = 0;
  float zoneDamageTimeLeft = 0;
  double time_nitro_balance = 0;
  engine::Vec2 lastVelocity;
  bool isGrounded = false;
  bool controlsEnabled = true;
  bool isDead = false;
  bool reachedFinishLine = false;
  bool invulnerable = false;
  bool nitroBurning = false;
  engine::RoutineHandle crashWait;
};
