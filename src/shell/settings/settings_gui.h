/*
 * Declares the settings popup, with one Setting for each of its three switches. OnCreate sets up
 * what stays fixed for a clone, while init refreshes what may have changed.
 */
#pragma once

#include "shell/popups/popup_core.h"
#include "shell/services/social_mark_v2.h"

class btn_switch;
namespace engine {
class Dropdown;
class Image;
class Sprite;
class Text;
}  // namespace engine

// The settings popup.
class settings_GUI : public popup_core {
 public:
  // Empty until the popup is first created, so users test it before calling.
  static inline engine::Ref<settings_GUI> Instance;

  static void Describe(engine::Schema<settings_GUI>& schema);
  static void load();

  void show_full();
  void init();
  // Also gives the volumes their first stored values and applies the music mute, besides drawing
  // the switches.
  void LoadMusicAndSound();
  void ToggleMusic();
  void ToggleSound();
  void ToggleNotifications();
  void ChangeName();
  void ShowCredits() { creditsPanel->SetActive(true); }
  void more_game();
  void help();
  void ChangeChampionshipDifficulty(int index);

 private:
  // A switch, and a picture that follows it.
  struct Setting {
    // Describes the nested type by itself, so that the popup can list each Setting as a single
    // field.
    static void Describe(engine::Schema<Setting>& schema);
    void Show(bool isOn) const;

    engine::Ref<engine::Image> image;
    engine::Ref<engine::Sprite> on, off;
    engine::Ref<btn_switch> toggle;
  };

  void OnCreate() override;

  engine::Ref<engine::Dropdown> difficultyDropdown;
  engine::Ref<engine::Object> creditsPanel;
  engine::Ref<engine::Text> versionText, nameText;
  Setting music, sound, notifications;
  // Rating the game pays nothing.
  social_mark_v2 rate{"rate", "rate & reviews", 0};
};
