/*
 * Shows the upgrade explanation once, on a frame where the garage and the upgrade panel are both
 * running, and remembers that in the preferences. If an unlocked car already has an upgrade, the
 * first frame writes the same key, and OnFrame then has nothing to show.
 */
#include "shell/home/main_menu_tutorial.h"

#include "economy/skins/customization.h"
#include "economy/upgrades/upgrade_car.h"
#include "engine/content/schema.h"
#include "engine/storage/prefs.h"
#include "shell/garage/vehicle_selector.h"

namespace {

using engine::Prefs;

constexpr auto kPanelKey = "UpgradeTutorialPanelShown";

bool HasUpgrades(int car) {
  for (const auto line : {"Engine", "Control", "Wheel", "Suspension"}) {
    // The key joins line and car, so Engine and car 2 give "Engine2".
    if (Prefs::GetInt(line + std::to_string(car)) > 0) return true;
  }
  return false;
}

}  // namespace

ENGINE_COMPONENT(MainMenuTutorial);

void MainMenuTutorial::Describe(engine::Schema<MainMenuTutorial>& schema) {
  schema.Field("upgradeTutorialPanel", &MainMenuTutorial::upgradeTutorialPanel)
      .Field("upgradePointerHand", &MainMenuTutorial::upgradePointerHand);
}

void MainMenuTutorial::OnFirstFrame() {
  if (std::ranges::any_of(Customization::GetUnlockedCars(0), HasUpgrades)) {
    Prefs::SetInt(kPanelKey, 1);
    Prefs::SetInt("UpgradeTutorialPointerShown", 1);
  }
  upgradePointerHand->SetActive(false);
}

void MainMenuTutorial::OnFrame() {
  const auto& garage = VehicleSelector::Instance;
  if (!garage || !garage->IsRunning() || Prefs::Has(kPanelKey) || !UpgradeCar::Instance()->IsRunning()) return;
  // Stored as the panel opens, so the next frame returns early.
  Prefs::SetInt(kPanelKey, 1);
  upgradeTutorialPanel->SetActive(true);
}
