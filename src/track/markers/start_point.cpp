/*
 * Moves to the manager's start position at creation, so that the car created on the first frame
 * takes its place from there.
 */
#include "track/markers/start_point.h"

#include "engine/content/schema.h"
#include "race/game_manager.h"
#include "shell/garage/vehicle_selector.h"

using namespace engine;

ENGINE_COMPONENT(StartPoint);

void StartPoint::Describe(Schema<StartPoint>& schema) { schema.Field("cars", &StartPoint::cars); }

void StartPoint::OnCreate() { Owner().SetPosition(GameManager::Instance->StartPosition()); }

void StartPoint::OnFirstFrame() {
  // The selected car is an index into the list, so the order of cars matters.
  At(cars, VehicleSelector::SelectedCarIngame)->InstantiateAt(Owner().Position(), Owner().Rotation())->SetActive(true);
}
