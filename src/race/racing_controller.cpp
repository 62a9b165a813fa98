/*
 * Each way out of a level puts up its loading screen first and then goes through LeaveFor, which
 * silences the race and loads the next scene.
 */
#include "race/racing_controller.h"

#include "engine/scene/scenes.h"
#include "modes/quick_tour/quick_tour.h"
#include "shell/audio/sound_manager.h"
#include "shell/home/home_manager.h"
#include "shell/popups/loading_screen.h"
#include "vehicle/car_controller.h"

namespace {

void LeaveFor(std::string scene) {
  SoundManager::Instance->stop_effect_music();
  if (const auto car = CarController::Instance; car && car->EngineSoundS) car->EngineSoundS->Stop();
  // A race left while paused or slowed would otherwise hand its time scale on to the next scene.
  engine::Time::SetScale(1);
  engine::Scenes::Load(std::move(scene));
}

}  // namespace

void racing_controller::Replay() {
  LoadingScreen::Load();
  LeaveFor(engine::Scenes::CurrentName());
}

void racing_controller::Home() {
  LoadingScreen::Load();
  LeaveFor("Home");
}

void racing_controller::Garage() {
  HomeManager::ShowGarageFirst = true;
  Home();
}

void racing_controller::LoadQuickTour(int levelIndex) {
  // Checked before use: with five levels, -1 and 5 both get the plain loading screen.
  const bool known = QuickTour::Data && levelIndex >= 0 && levelIndex < QuickTour::Data->LevelCount();
  known ? LoadingScreen::LoadQuickTour(QuickTour::Data->levels[levelIndex].level) : LoadingScreen::Load();
  LeaveFor("Home");
}
