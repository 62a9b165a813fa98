#pragma once

#include "engine/audio/audio_source.h"

class MusicPlayer;

// The sounds and music of the whole game, behind the player's two switches. It lives as long as the app.
class SoundManager : public engine::Component {
 public:
  using Source = engine::Ref<engine::AudioSource>;

  static inline engine::Ref<SoundManager> Instance;

  static void Describe(engine::Schema<SoundManager>& schema);

  // Both are off until LoadMusicAndSound has run once on this installation.
  static bool is_music_on();
  static bool is_sound_on();
  // Starts the menu music, muted when music is off.
  void LoadMusicAndSound();

  // Plays a source's clip once. With `loop` it starts the source instead, and the scale stays on it until `stop`.
  static void play_scale(const Source& aus, float volumeScale, bool loop = false);
  // For the caller to start.
  static engine::Routine play_scale_delay(Source aus, float volumeScale, float time_delay);
  static void stop(const Source& aus);

  // An adventure has its own tune; every other mode has the playlist.
  void play_level_music();
  void stop_level_music();
  void stop_effect_music();
  void play_crash_music();
  // What a purchase or an upgrade sounds like; silent where there is no hub.
  static void upgrade_sound();
  void click_sound();
  void swipe_sound();
  void coin_play_sound();
  void car_start();

  Source mainMusic, level_music;
  Source click, swipe, upgrade, purchase, shareJingle;
  Source coin_earning_pack, coin_earning_one, gold_shin_low, gold_shin_high, gold_collect;
  Source car_start_1, car_start_2, coin_play, refuel, beep, no2, flag;
  Source crash, crash1, crash2, crash3, success, failure;
  Source win_male, woohoo, wow, awasome, amazing, great;
  engine::Ref<MusicPlayer> musicPlayer;

 private:
  void OnCreate() override;
  void OnFirstFrame() override { Owner().KeepAcrossScenes(); }

  // They take turns on `mainMusic`, one for each return to the menus.
  std::vector<engine::Ref<engine::Clip>> menuTunes;
  int nextMenuTune = 0;
};
