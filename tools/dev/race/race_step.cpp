// `race MODE LEVEL [SECTION] [CAR]`: from Home, past the menus, into a single race of an online mode.

#include "dev/script.h"
#include "economy/skins/customization.h"
#include "engine/core/enum.h"
#include "modes/common/race_modes.h"
#include "race/game_manager.h"
#include "shell/garage/vehicle_selector.h"
#include "shell/popups/loading_screen.h"

namespace dev {
namespace {

using namespace engine;

void StartRace(Game& game, const Words& words) {
  const std::optional<GameMode> mode = ParseEnum<GameMode>(words[0]);
  if (!mode) throw Error("there is no mode \"{}\"", words[0]);
  // Words left out count as 0: `race last-man-standing 5` gives level 5, section 0 and car 0.
  const auto number = [&](int index) { return index < words.Count() ? RoundToInt(words.Number(index)) : 0; };
  const auto uncovered = [] { return !LoadingScreen::IsShowing(); };
  game.WaitForScene("Home");
  game.WaitUntil(uncovered, "the menu");

  const int car = number(3);
  VehicleSelector::SelectCarIngame(car);
  // The wheel goes with the car, so the car's default replaces whatever was selected before.
  Customization::SelectedWheel = Customization::GetWheelIndex(Customization::GetDefaultWheel(car));
  GameManager::SetSelectedLevel(number(1));
  SelectRaceMode(*mode, number(2), GameModeOverlay::None);
  GameManager::StartGame();
  // This waits for the loading screen to go, not for the race to start; a script that needs the
  // start has to wait for it itself.
  game.WaitUntil(uncovered, "the end of the loading screen");
}

const Registered<Step> kRace("race", StartRace);

}  // namespace
}  // namespace dev
