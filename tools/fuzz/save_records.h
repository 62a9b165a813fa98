#pragma once

#include "economy/skins/customization_collection.h"
#include "modes/career/career.h"
#include "modes/career/career_screen.h"
#include "modes/last_man_standing/last_man_standing_manager.h"
#include "modes/quick_tour/quick_tour.h"
#include "modes/time_sprint/time_sprint_screen.h"
#include "modes/time_trial/time_trial_manager.h"
#include "shell/persistence/generic_save_data.h"
#include "store/iap_manager.h"

namespace fuzz {

// Calls visit.operator()<T>() for every record that is the root of a save file. The game registers the same ones
// with SAVE_FILE, spread over its folders; a test keeps the two lists alike.
template <class Visit>
void ForEachSaveRecord(Visit&& visit) {
  visit.template operator()<Career::CareerData>();
  visit.template operator()<CareerScreen::CareerData>();
  visit.template operator()<CustomizationCollection>();
  visit.template operator()<GenericSaveData>();
  visit.template operator()<IAPManager::BundleData>();
  visit.template operator()<LastManStandingManager::LastManStandingData>();
  visit.template operator()<QuickTour::QuickTourData>();
  visit.template operator()<TimeSprintScreen::TimeSprintData>();
  visit.template operator()<TimeTrialManager::TimeTrialData>();
}

}  // namespace fuzz
