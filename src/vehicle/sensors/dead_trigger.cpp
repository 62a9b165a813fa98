/*
 * Crashes the car, or sets it upright when the DisableCrash cheat is on, once the trigger touches
 * ground, a rope or a swing.
 */
#include "vehicle/sensors/dead_trigger.h"

#include "engine/content/schema.h"
#include "engine/physics/collider.h"
#include "shell/debug/cheat_controller.h"
#include "vehicle/car_controller.h"

ENGINE_COMPONENT(DeadTrigger);

void DeadTrigger::OnTriggerEnter(engine::Collider& other) {
  const std::string& tag = other.Owner().Tag();
  if (tag != "Ground" && tag != "rope2D" && tag != "Swing") return;
  const auto car = Owner().GetInParents<CarController>();
  if (car) CheatController::DisableCrash ? car->Respawn() : car->CrashCar();
}
