/*
 * Shows the settings and writes each change straight to the prefs. A toggle flips the stored value
 * first and then draws its switch from what was stored, so the two agree. load clones the popup
 * and calls show_full, which fills in the name and the switches before showing it. Volumes are
 * kept as floats but used as plain on and off.
 */
#include "shell/settings/settings_gui.h"

#include "engine/content/schema.h"
#include "engine/storage/prefs.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "shell/audio/sound_manager.h"
#include "shell/foundation/resources_controller_v1.h"
#include "shell/game_controller.h"
#include "shell/home/home_manager.h"
#include "shell/launch/user_name.h"
#include "shell/popups/share_gui.h"
#include "shell/services/notification_manager.h"
#include "shell/settings/tutorial_gui.h"
#include "shell/widgets/switches.h"

namespace {

using engine::Prefs;

constexpr auto kMusicKey = "MusicVolume";
constexpr auto kSoundKey = "EngineVolume";
// NotificationManager::NotificationsEnabled reads the same key with the same default of 1; a
// change to either must be made in both places.
constexpr auto kNotificationsKey = "Notifications";
constexpr auto kDifficultyKey = "ChampionshipDifficulty";

// Anything below 1 counts as off, so a stored 0.5 shows as off and the next toggle takes it to 1.
bool IsFullVolume(std::string_view key) { return Prefs::GetFloat(key) >= 1; }
void ToggleVolume(std::string_view key) { Prefs::SetFloat(key, IsFullVolume(key) ? 0 : 1); }
bool NotificationsOn() { return Prefs::GetInt(kNotificationsKey, 1) == 1; }

}  // namespace

ENGINE_COMPONENT(settings_GUI);

void settings_GUI::Setting::Describe(engine::Schema<Setting>& schema) {
  schema.Field("image", &Setting::image)
      .Field("on", &Setting::on)
      .Field("off", &Setting::off)
      .Field("toggle", &Setting::toggle);
}

// Sets picture and switch together, so that they cannot show different states.
void settings_GUI::Setting::Show(bool isOn) const {
  image->SetSprite(isOn ? on : off);
  toggle->Set(isOn);
}

void settings_GUI::Describe(engine::Schema<settings_GUI>& schema) {
  schema.Inherit<popup_core>()
      .Field("difficultyDropdown", &settings_GUI::difficultyDropdown)
      .Field("creditsPanel", &settings_GUI::creditsPanel)
      .Field("versionText", &settings_GUI::versionText)
      .Field("nameText", &settings_GUI::nameText)
      .Field("music", &settings_GUI::music)
      .Field("sound", &settings_GUI::sound)
      .Field("notifications", &settings_GUI::notifications)
      .Action("ToggleMusic", &settings_GUI::ToggleMusic)
      .Action("ToggleSound", &settings_GUI::ToggleSound)
      .Action("ToggleNotifications", &settings_GUI::ToggleNotifications)
      .Action("ChangeName", &settings_GUI::ChangeName)
      .Action("ShowCredits", &settings_GUI::ShowCredits)
      .Action("more_game", &settings_GUI::more_game)
      .Action("help", &settings_GUI::help)
      .Action("ChangeChampionshipDifficulty", &settings_GUI::ChangeChampionshipDifficulty);
}

void settings_GUI::load() {
  resources_controller_v1::load_prefab_CLONE("popup/settings_GUI", share_GUI::Root(), false)
      ->Get<settings_GUI>()
      ->show_full();
}

// The newest clone becomes the instance, through which other code can close the popup.
void settings_GUI::OnCreate() {
  Instance = this;
  difficultyDropdown->SetValue(Prefs::GetInt(kDifficultyKey));
  creditsPanel->SetActive(false);
  versionText->SetText(engine::Format("Version: {}", HomeManager::ParseAppVersion()));
}

void settings_GUI::show_full() {
  init();
  Show(true);
}

// The name is written only here, so a name changed while the popup is open would not show;
// ChangeName closes the popup before it opens the name panel.
void settings_GUI::init() {
  nameText->SetText(engine::Format("Name: {0}", UserName::Name));
  LoadMusicAndSound();
}

void settings_GUI::LoadMusicAndSound() {
  for (const auto key : {kMusicKey, kSoundKey}) {
    // Without a stored volume, music and sound both start switched on.
    if (!Prefs::Has(key)) Prefs::SetFloat(key, 1);
  }
  // Muting follows the stored value here, which is why ToggleMusic runs this whole method while
  // ToggleSound redraws just its own switch.
  SoundManager::Instance->mainMusic->SetMuted(!IsFullVolume(kMusicKey));
  music.Show(IsFullVolume(kMusicKey));
  sound.Show(IsFullVolume(kSoundKey));
  notifications.Show(NotificationsOn());
}

void settings_GUI::ToggleMusic() {
  ToggleVolume(kMusicKey);
  LoadMusicAndSound();
}

void settings_GUI::ToggleSound() {
  ToggleVolume(kSoundKey);
  sound.Show(IsFullVolume(kSoundKey));
}

void settings_GUI::ToggleNotifications() {
  // The negated bool is stored as 1 or 0. The manager is told afterwards, and switching off
  // cancels the notifications that are pending.
  Prefs::SetInt(kNotificationsKey, !NotificationsOn());
  notifications.Show(NotificationsOn());
  NotificationManager::OnToggleNotifications(NotificationsOn());
}

void settings_GUI::ChangeName() {
  close();
  UserName::OpenNamePanel();
}

void settings_GUI::more_game() {
  if (game_controller::Instance) game_controller::MoreGames();
}

void settings_GUI::help() { help_GUI::load(); }

// The dropdown's index is stored as it is and read back in OnCreate, so reordering the options
// would change what saved values mean.
void settings_GUI::ChangeChampionshipDifficulty(int index) { Prefs::SetInt(kDifficultyKey, index); }
