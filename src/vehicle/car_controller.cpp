/*
 * Readies the car for a race and keeps its readings fresh in each frame. OnCreate gathers the body
 * and wheels that later steps need; OnFirstFrame finds the motor joints, fills the booster slots
 * from the static list and lets Tune turn levels, boosters and skills into driving values. From
 * then on OnFrame updates the pedal and ground state before it checks for the finish, and
 * OnAfterFrame measures speed and height. The trigger callbacks remember one terrain zone and one
 * air zone at a time.
 */
#include "vehicle/car_controller.h"

#include "economy/skins/customization.h"
#include "economy/skins/customizer.h"
#include "economy/upgrades/upgrade_car.h"
#include "engine/audio/audio_source.h"
#include "engine/content/schema.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/storage/prefs.h"
#include "race/game_manager.h"
#include "race/ghost/ghost_recorder.h"
#include "race/ghost/name_tag.h"
#include "shell/garage/vehicle_selector.h"
#include "shell/launch/user_name.h"
#include "track/zones/air_zone.h"
#include "track/zones/terrain_zone.h"
#include "vehicle/auto_mass.h"
#include "vehicle/sensors/ground_trigger_v1.h"
#include "vehicle/skills/skills.h"
#include "vehicle/wheel_particle_manager.h"

using namespace engine;
using namespace Brenwick::Skills;
namespace boosters = Brenwick::Boosters;

namespace {

constexpr int kTrialLevel = 10;
constexpr Color kNameColor{222 / 255.0f, 169 / 255.0f, 43 / 255.0f, 1};

// Boosters on the same line add up: level 4 with +3 and +2 gives 9, if the top level allows it.
// The sum saturates rather than wraps, and the final clamp keeps it a valid index for the tuning
// tables.
int BoostedLevel(int level, UpgradeIdentifier line) {
  for (const auto& booster : CarController::Boosters) {
    const auto upgrade = booster.As<boosters::UpgradeBooster>();
    if (upgrade && upgrade->Upgrade() == line) level = SaturatingAdd(level, upgrade->Increase());
  }
  return Clamp(level, 0, CarController::maxUpgradeLevel);
}

// Writes the slot only on a match, so one booster can be offered to every slot in turn. Of two
// boosters of the same kind, the later one stays.
template <class Kind>
void Hold(Ref<Kind>& slot, const Ref<boosters::Booster>& booster) {
  if (const Ref<Kind> match = booster.As<Kind>()) slot = match;
}

}  // namespace

ENGINE_COMPONENT(CarController);

void CarController::Describe(Schema<CarController>& schema) {
  using Self = CarController;
  schema.Field("data", &Self::data)
      .Field("centerOfMass", &Self::centerOfMass)
      .Field("backWheelBody", &Self::backWheelBody)
      .Field("frontWheelBody", &Self::frontWheelBody)
      .Field("nitroEffect", &Self::nitroEffect)
      .Field("raycastMask", &Self::raycastMask)
      .Optional("shieldEffect", &Self::shieldEffect)
      .Optional("fourWheelDrive", &Self::fourWheelDrive)
      .Optional("torqueDelay", &Self::torqueDelay)
      .Optional("isMobile", &Self::isMobile)
      .Optional("is_nitro_balance", &Self::is_nitro_balance)
      .Optional("cameraDistance", &Self::cameraDistance)
      .Optional("gravity", &Self::gravity)
      .Optional("minP", &Self::minP)
      .Optional("maxP", &Self::maxP)
      .Action("Unfreeze", &Self::Unfreeze)
      .Action("DropWheels", &Self::DropWheels);
}

int CarController::CarID() { return VehicleSelector::SelectedCarIngame; }

int CarController::Level(UpgradeIdentifier line) {
  return GameManager::ActiveOverlay() == GameModeOverlay::TryVehicle ? kTrialLevel
                                                                     : UpgradeCar::GetLevel(line, CarID());
}

// The chassis must have a parent, as this dereferences it unchecked. The wheels are searched from
// here because they are not in the chassis's own tree.
Object& CarController::Root() const { return *Owner().Parent(); }

Ref<SpriteRendererCustomizer> CarController::Customizer() const {
  return Owner().GetInParents<SpriteRendererCustomizer>();
}

std::string CarController::DisplayName() const { return UserName::Name; }
float CarController::RecordingTime() const { return GameManager::ActiveManager()->RecordingTime(); }

void CarController::ShowName(const std::string& name) {
  if (NameTagManager::Instance) NameTagManager::Instance->CreateNameTag(&Owner(), name, false, kNameColor);
}

void CarController::OnCreate() {
  Instance = this;
  nitroEffect->SetActive(false);
  body = Get<RigidBody>();
  if (const Ref<Camera> camera = Camera::Main()) camera->Owner().SetZ(-cameraDistance);
  // Inactive wheels are included, so that they get the same tyre material as the others.
  wheels = Root().GetAllInTree<CircleCollider>(Include::Inactive);
  // The trigger inside a tyre is round too.
  std::erase_if(wheels, [](const Ref<CircleCollider>& circle) { return circle->IsTrigger(); });
  Get<AudioSource>()->SetEnabled(false);
  wheelParticleManager = Root().GetInTree<WheelParticleManager>();
  Customizer()->Initialize(CarID(), Customization::SelectedPaint, Customization::SelectedWheel);
  Repair();
  SetShield(false);
}

// Gravity belongs to the whole physics world, not to this car. It is therefore changed only while
// the car is enabled, and OnDisable puts the default back.
void CarController::OnEnable() { Physics::SetGravity({0, gravity * GravitySkill::Load()->GravityMultiplier()}); }
void CarController::OnDisable() { Physics::SetGravity(Physics::kDefaultGravity); }

// The nitro's sound belongs to the audio hub, and would loop on through the menus.
void CarController::OnDestroy() {
  if (nitroBurning) SetNitro(false);
}

void CarController::OnFirstFrame() {
  for (const Ref<WheelJoint>& joint : Owner().GetAll<WheelJoint>()) {
    // At least one joint must have its motor on, since motorWheel is used unchecked below. If
    // several do, the last one found is kept.
    if (joint->IsMotorOn()) motorWheel = joint;
    // The front joint is driven apart from the first motor, and only with four-wheel drive.
    // Otherwise motorWheel2 stays null and has to be tested before use.
    if (fourWheelDrive && joint->Wheel() == frontWheelBody) motorWheel2 = joint;
  }
  body->SetCenterOfMass(centerOfMass->LocalPosition());
  motorBack = motorWheel->GetMotor();
  if (motorWheel2) motorFront = motorWheel2->GetMotor();
  EngineSoundS = Get<AudioSource>();
  EngineSoundS->SetPitch(minP);
  DEFAULT_ANGULAR_DRAG = body->AngularDrag();
  sensor = Owner().GetOrAdd<ground_trigger_v1>();
  // Doubles the body's mass when that component's own first frame runs. GetOrAdd keeps a car that
  // already has one from being doubled twice.
  Owner().GetOrAdd<double_auto_mass>();

  TakeBoosters();
  Tune();

  if (GameManager::ActiveGameMode() == GameMode::DeferredRace) ShowName(DisplayName());
  NameTag::FadeReference = &Owner();
  GameManager::Instance->OnCarCreated(Owner().GetInParents<GhostRecorder>());
  // Comes after Tune, which sets the health with the skill's multiplier.
  ShowHealth();
}

// Fills the slots but leaves the list whole: UseUp takes a booster off it when it is used. An
// UpgradeBooster fits none of the slots and works through BoostedLevel instead.
void CarController::TakeBoosters() {
  if (Boosters.empty()) return Log::Info("Car: No boosters.");
  Log::Info("Car: boosters present.");
  for (const auto& booster : Boosters) {
    if (!booster) continue;
    Log::Info("Car booster: {}", booster->AssetName());
    Hold(FuelRefillBooster, booster);
    Hold(NitroBooster, booster);
    Hold(ShieldBooster, booster);
    Hold(ReviveBooster, booster);
  }
  Prefs::Save();
}

// Each upgrade line's level, boosters included, is the index into that line's tables. The skills
// then multiply the friction, the fuel usage and the health, so a health multiplier of 1.25 turns
// 100 into 125.
void CarController::Tune() {
  const auto level = [](UpgradeIdentifier line) { return BoostedLevel(Level(line), line); };

  const int engineLevel = level(UpgradeIdentifier::Engine);
  motorPower = enginePower = data.engine.At(engineLevel);
  maxSpeed = data.speed.At(engineLevel);
  // Two lines share the pull: the engine gives the base and the turbo adds to it.
  pullPower = data.pullPower.At(engineLevel) + data.turboPullPower.At(level(UpgradeIdentifier::Turbo));

  const int suspensionLevel = level(UpgradeIdentifier::Suspension);
  brakeForce = data.brake.At(suspensionLevel);
  defaultWheelFriction = data.friction.At(suspensionLevel) * GripSkill::Load()->GripMultiplier();
  SetSuspension(data.suspension.At(suspensionLevel), data.damping.At(suspensionLevel));
  // Needs the wheels from OnCreate and the friction worked out two lines above.
  SetWheelFriction(defaultWheelFriction);

  const int controlLevel = level(UpgradeIdentifier::Control);
  airRotateMax = data.angularSpeed.At(controlLevel);
  airRotateForce = data.airControl.At(controlLevel);
  balanceRotateForce = data.balance.At(controlLevel);
  liftPower = data.liftPower.At(controlLevel);
  downForce = data.downForce.At(controlLevel);

  fuelUsage = data.fuelUsage.At(level(UpgradeIdentifier::Fuel)) * FuelUsageSkill::Load()->FuelUsageMultiplier();
  SetHealth(RoundToInt(defaultHealth * HealthSkill::Load()->HealthMultiplier()));
}

void CarController::SetSuspension(float frequency, float dampingRatio) {
  for (const Ref<WheelJoint>& joint : Owner().GetAll<WheelJoint>()) {
    // A wheel with this name keeps the suspension it was authored with.
    if (joint->Wheel()->Owner().Name() != "Wheel_Ignore") joint->SetSuspension(frequency, dampingRatio);
  }
}

void CarController::SetWheelFriction(float friction) {
  // Only the friction is new. The bounciness comes from the first wheel and is given to all of
  // them, so differences between wheels are lost.
  const PhysicsMaterial tire{"GeneratedTire", friction, At(wheels, 0)->Material().bounciness};
  for (const Ref<CircleCollider>& wheel : wheels) wheel->SetMaterial(tire);
  currentWheelFriction = friction;
}

void CarController::OnFrame() {
  BalanceKick();
  // Counts the seconds of unbroken gas. One frame without it starts the count again from 0.
  gasHoldTime = GasHeld() ? gasHoldTime + Time::Delta() : 0;
  FeelGround();
  // Refreshed before the finish check, so that the check can rely on this frame's ground contact.
  isGrounded = !sensor->Flying();
  if (GameManager::RaceStarted() && !GameManager::RaceEnded()) CheckFinishConditions();
}

void CarController::OnAfterFrame() {
  constexpr float kRayLength = 1000;
  // The sign tells of the brake, not of the direction: rolling backwards at 6 reads as 6, and
  // moving either way at 6 with the brake held reads as -6.
  speed = body->Velocity().Length() * (BrakeHeld() ? -1.0f : 1.0f);
  const std::optional<RayHit> below = Physics::CastRay(Position(), Physics::kDown, kRayLength);
  // Where the ray hits nothing, the ground is taken to be at height 0. A chassis at 12 above a hit
  // at 9 gives 3, and without a hit 12.
  fly_distance = std::abs((below ? below->point.y : 0) - Position().y);
}

void CarController::OnTriggerEnter(Collider& other) {
  if (const auto terrain = other.Get<TerrainZoneTrigger>()) {
    wheelParticleManager->Stop(WheelParticleManager::Stopping::Emission);
    // The newest zone wins when two overlap. The trigger's zone must be set, as the next line
    // reads its period.
    terrainZone = terrain->Zone();
    // Each entry starts a full period, so time left over from an earlier zone does not carry over.
    zoneDamageTimeLeft = terrainZone->DamagePeriod();
  }
  if (const auto air = other.Get<AirZoneTrigger>()) airZone = air->Zone();
}

void CarController::OnTriggerExit(Collider& other) {
  // Only leaving the current zone clears it. On going from A into an overlapping B, B is already
  // current when A's exit comes, and it must stay. The air zone below follows the same rule.
  if (const auto terrain = other.Get<TerrainZoneTrigger>(); terrain && terrain->Zone() == terrainZone) {
    terrainZone = nullptr;
    wheelParticleManager->Stop(WheelParticleManager::Stopping::Emission);
  }
  if (const auto air = other.Get<AirZoneTrigger>(); air && air->Zone() == airZone) airZone = nullptr;
}
