/*
 * Plays effects and music through sources bound by the schema, with two stored preference values
 * as the switches. The first instance to be created becomes the shared one and listens for button
 * clicks. Effects check their switch at the moment they start, whereas the menu music keeps
 * running and is only muted. Race music goes either to level_music or to the playlist in
 * MusicPlayer, depending on the active mode.
 */
#include "shell/audio/sound_manager.h"

#include "engine/content/schema.h"
#include "engine/core/random.h"
#include "engine/storage/prefs.h"
#include "engine/ui/button.h"
#include "race/game_manager.h"
#include "race/game_mode_descriptor.h"
#include "shell/audio/music_player.h"
#include "shell/audio/stop_sound_scheduled.h"
#include "shell/foundation/helper.h"

namespace {

using engine::Prefs;

constexpr auto kMusicKey = "MusicVolume";
constexpr auto kEffectsKey = "EngineVolume";

}  // namespace

ENGINE_COMPONENT(SoundManager);

void SoundManager::Describe(engine::Schema<SoundManager>& schema) {
  schema.Field("click", &SoundManager::click)
      .Field("coin_earning_pack", &SoundManager::coin_earning_pack)
      .Field("coin_earning_one", &SoundManager::coin_earning_one)
      .Field("car_start_1", &SoundManager::car_start_1)
      .Field("car_start_2", &SoundManager::car_start_2)
      .Field("swipe", &SoundManager::swipe)
      .Field("mainMusic", &SoundManager::mainMusic)
      .Field("shareJingle", &SoundManager::shareJingle)
      .Field("purchase", &SoundManager::purchase)
      .Field("upgrade", &SoundManager::upgrade)
      .Field("gold_shin_low", &SoundManager::gold_shin_low)
      .Field("gold_shin_high", &SoundManager::gold_shin_high)
      .Field("gold_collect", &SoundManager::gold_collect)
      .Field("level_music", &SoundManager::level_music)
      .Field("coin_play", &SoundManager::coin_play)
      .Field("success", &SoundManager::success)
      .Field("win_male", &SoundManager::win_male)
      .Field("failure", &SoundManager::failure)
      .Field("crash", &SoundManager::crash)
      .Field("crash1", &SoundManager::crash1)
      .Field("crash2", &SoundManager::crash2)
      .Field("crash3", &SoundManager::crash3)
      .Field("beep", &SoundManager::beep)
      .Field("refuel", &SoundManager::refuel)
      .Field("no2", &SoundManager::no2)
      .Field("flag", &SoundManager::flag)
      .Field("woohoo", &SoundManager::woohoo)
      .Field("wow", &SoundManager::wow)
      .Field("awasome", &SoundManager::awasome)
      .Field("amazing", &SoundManager::amazing)
      .Field("great", &SoundManager::great)
      .Field("musicPlayer", &SoundManager::musicPlayer)
      .Field("menuTunes", &SoundManager::menuTunes);
}

void SoundManager::OnCreate() {
  // The first instance outlives its scene, so loading that scene again brings a second one.
  // Without this check it would take over Instance and add another click handler.
  if (Instance) {
    Owner().Destroy();
  } else {
    Instance = this;
    engine::Button::onClickSound.Add(this, &SoundManager::click_sound);
  }
}

bool SoundManager::is_music_on() { return Prefs::GetFloat(kMusicKey) > 0; }
bool SoundManager::is_sound_on() { return Prefs::GetFloat(kEffectsKey) > 0; }

void SoundManager::LoadMusicAndSound() {
  // A call while the menu music is playing neither restarts it nor skips a tune. With three tunes
  // nextMenuTune runs 0, 1, 2, 0.
  if (!mainMusic->IsPlaying()) {
    mainMusic->SetClip(engine::At(menuTunes, nextMenuTune));
    nextMenuTune = (nextMenuTune + 1) % engine::Count(menuTunes);
    mainMusic->Play();
  }
  // Missing values become 1 before the muting below reads them, otherwise the first run would
  // start muted.
  for (const auto key : {kMusicKey, kEffectsKey}) {
    if (!Prefs::Has(key)) Prefs::SetFloat(key, 1);
  }
  mainMusic->SetMuted(Prefs::GetFloat(kMusicKey) < 1);
}

void SoundManager::play_scale(const Source& aus, float volumeScale, bool loop) {
  if (!is_sound_on()) return;
  // The scale is multiplied into the source's present volume, so from 1 two looped starts at 0.5
  // without a stop between them leave 0.25. The one-shot branch hands the scale over with the call
  // instead.
  if (loop) {
    aus->SetVolume(aus->Volume() * volumeScale);
    aus->Play();
  } else {
    aus->PlayOneShot(aus->GetClip(), volumeScale);
  }
}

// The source is taken by value, as a reference could dangle while the routine is suspended. The
// effects switch is read after the wait, so turning it off meanwhile silences the sound.
engine::Routine SoundManager::play_scale_delay(Source aus, float volumeScale, float time_delay) {
  co_await engine::Seconds(time_delay);
  play_scale(aus, volumeScale);
}

void SoundManager::stop(const Source& aus) {
  aus->SetVolume(1);
  aus->Stop();
}

void SoundManager::play_level_music() {
  // With music off nothing starts, but nothing that is already playing stops either.
  if (!is_music_on() || level_music->IsPlaying()) return;
  const auto& mode = GameManager::ActiveDescriptor();
  if (mode && mode->GameMode() == GameMode::Adventure) {
    level_music->Play();
    musicPlayer->Stop();
  } else {
    level_music->Pause();
    musicPlayer->Play();
  }
}

void SoundManager::stop_level_music() {
  level_music->Stop();
  musicPlayer->Stop();
}

void SoundManager::stop_effect_music() {
  success->Stop();
  failure->Stop();
}

void SoundManager::play_crash_music() {
  // The draw runs from -1 to 3 and max folds -1 onto 0, so crash has two chances in five and the
  // others one each.
  const std::pair<Source, float> crashes[] = {{crash, 2}, {crash1, 2}, {crash2, 1}, {crash3, 1}};
  // The first comes twice as often as each other.
  const auto& [source, volumeScale] = crashes[std::max(engine::Random::Int(-1, 4), 0)];
  play_scale(source, volumeScale);
}

void SoundManager::upgrade_sound() {
  if (Instance) play_scale(Instance->upgrade, 1);
}

void SoundManager::click_sound() {
  if (is_sound_on()) click->Play();
}

void SoundManager::swipe_sound() {
  // A swipe that comes while the last one is still sounding is dropped.
  if (!swipe->IsPlaying()) play_scale(swipe, 0.3f);
}

void SoundManager::coin_play_sound() {
  if (is_sound_on() && coin_play) coin_play->Play();
}

void SoundManager::car_start() {
  // play_scale checks this too, but without the early return a stopper would be added for a sound
  // that never started.
  if (!is_sound_on()) return;
  const Source& source = helper::random_not_duplicate(0, 1) == 1 ? car_start_2 : car_start_1;
  play_scale(source, 1);
  stop_sound_scheduled::init(Owner(), source, 2);
}
