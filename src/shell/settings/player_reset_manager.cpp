/*
 * Opens a hidden popup after the right presses on two buttons, and wipes the player when
 * ResetPlayer is called. The wipe removes the save files, clears the prefs except for the account
 * keys, resets the state held by other classes and finally loads the login scene.
 */
#include "shell/settings/player_reset_manager.h"

#include "economy/rewards/daily_user_time_manager.h"
#include "economy/skins/customization.h"
#include "economy/xp/xp_level_display.h"
#include "engine/content/schema.h"
#include "engine/core/paths.h"
#include "engine/scene/scenes.h"
#include "engine/storage/files.h"
#include "engine/storage/prefs.h"
#include "modes/career/career_screen.h"
#include "server/user_manager.h"

namespace {

using engine::Prefs;

constexpr int kGoldAfterReset = 5000;

// The password is not among them: it lives in the secret store, which a reset leaves alone.
void ClearPrefsButAccount() {
  std::vector<std::pair<const char*, std::string>> kept;
  for (const auto key : {"api_username", "GameCenterID"}) {
    // A key that was absent stays absent, instead of coming back as an empty string.
    if (Prefs::Has(key)) kept.emplace_back(key, Prefs::GetString(key));
  }
  const int gameCenterEnabled = Prefs::GetInt("GameCenterEnabled");
  Prefs::DeleteAll();
  for (const auto& [key, value] : kept) Prefs::SetString(key, value);
  Prefs::SetInt("GameCenterEnabled", gameCenterEnabled);
}

}  // namespace

ENGINE_COMPONENT(PlayerResetManager);

void PlayerResetManager::Describe(engine::Schema<PlayerResetManager>& schema) {
  schema.Field("popup", &PlayerResetManager::popup)
      .Field("firstPresses", &PlayerResetManager::firstPresses)
      .Field("secondPresses", &PlayerResetManager::secondPresses)
      .Action("PressFirst", &PlayerResetManager::PressFirst)
      .Action("PressSecond", &PlayerResetManager::PressSecond)
      .Action("ResetPlayer", &PlayerResetManager::ResetPlayer);
}

// With firstPresses 3 and secondPresses 2, three first presses and then two second ones open the
// popup. A fourth first press, or a first press after a second one, clears both counters and does
// not itself count towards the next try.
void PlayerResetManager::PressFirst() {
  if (code2Count > 0 || ++code1Count > firstPresses) code1Count = code2Count = 0;
}

void PlayerResetManager::PressSecond() {
  // A second press at any other count of first presses also starts the sequence over.
  const bool inSequence = code1Count == firstPresses;
  if (inSequence && ++code2Count < secondPresses) return;
  code1Count = code2Count = 0;
  if (inSequence) popup->SetActive(true);
}

void PlayerResetManager::ResetPlayer() {
  for (const auto file : {"BundleData.dat", "Career.dat", "Customizations.dat", "Difficulty.dat", "LastManStanding.dat",
                          "TimeTrial.dat"}) {
    engine::RemoveFile(engine::Paths::Data() / file);
  }
  ClearPrefsButAccount();
  DailyUserTimeManager::ForgetDay();
  // Has to follow the clearing of the prefs, which would delete it.
  Prefs::SetInt("Bars", kGoldAfterReset);
  Customization::ClearData();
  CareerScreen::Load();

  // The kept account keys and the starting gold are saved before the scene changes.
  Prefs::Save();
  UserManager::ResetUser();
  XPLevelDisplay::ForceReset();
  engine::Scenes::Load("GameCenterLogin");
}
