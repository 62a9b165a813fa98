#include "shell/audio/music_player.h"

#include "engine/content/schema.h"
#include "engine/core/random.h"
#include "race/game_manager.h"

ENGINE_COMPONENT(MusicPlayer);

void MusicPlayer::Describe(engine::Schema<MusicPlayer>& schema) {
  schema.Field("source", &MusicPlayer::source).Field("trackList", &MusicPlayer::trackList);
}

void MusicPlayer::OnCreate() {
  if (trackIndex == -1) trackIndex = engine::Random::Int(0, engine::Count(trackList));
  source->SetVolume(volume);
}

void MusicPlayer::OnFrame() {
  if (!play || source->IsPlaying() || !GameManager::RaceStarted()) return;
  if (++trackIndex >= engine::Count(trackList)) trackIndex = 0;
  source->SetClip(engine::At(trackList, trackIndex));
  source->Play();
}

void MusicPlayer::OnDestroy() {
  if (source) source->SetVolume(0);
}

void MusicPlayer::Stop() {
  play = false;
  source->Stop();
}
