// `adventure LEVEL [CAR] [BOOSTER...]`: past the menus, straight into a running race.

#include "dev/script.h"
#include "economy/skins/customization.h"
#include "engine/scene/scenes.h"
#include "modes/adventure/adventure_loader.h"
#include "modes/adventure/adventure_manager.h"
#include "race/game_manager.h"
#include "shell/foundation/resources_controller_v1.h"
#include "shell/garage/vehicle_selector.h"
#include "shell/popups/loading_screen.h"
#include "vehicle/car_controller.h"

namespace dev {
namespace {

using namespace engine;

void StartAdventure(Game& game, const Words& words) {
  // The entry scene makes what lives as long as the app, and then moves on.
  game.WaitUntil([] { return Scenes::CurrentIndex() > 0; }, "the launch");

  const int car = words.Count() > 1 ? RoundToInt(words.Number(1)) : 0;
  VehicleSelector::SelectCarIngame(car);
  Customization::SelectedWheel = Customization::GetWheelIndex(Customization::GetDefaultWheel(car));
  CarController::Boosters.clear();
  for (int i = 2; i < words.Count(); ++i) {
    CarController::Boosters.push_back(Assets::Load<Brenwick::Boosters::Booster>("Boosters/" + words[i] + " Booster"));
  }

  const auto adventure = AdventureDescriptor::Load();
  GameManager::ChangeRaceMode(adventure, adventure->CreateManager(), GameModeOverlay::None);
  GameManager::SetSelectedLevel(RoundToInt(words.Number(0)));
  // The launch scenes lack what Home has.
  if (!AdventureLoader::Instance) Object::Create("AdventureLoader")->Add<AdventureLoader>();
  if (!resources_controller_v1::Instance) Object::Create("Resources")->Add<resources_controller_v1>();
  GameManager::StartGame();
  game.WaitUntil([] { return GameManager::RaceStarted() && !LoadingScreen::IsShowing(); }, "the start of the race");
}

const Registered<Step> kAdventure("adventure", StartAdventure);

}  // namespace
}  // namespace dev
