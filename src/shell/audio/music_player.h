#pragma once

#include "engine/audio/audio_source.h"

// Plays the race tunes one after another, from the moment the race starts.
class MusicPlayer : public engine::Component {
 public:
  static constexpr float volume = 0.7f;

  static void Describe(engine::Schema<MusicPlayer>& schema);

  void Play() { play = true; }
  void Stop();

 private:
  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

  // Each race carries on where the last one left the list.
  static inline int trackIndex = -1;

  engine::Ref<engine::AudioSource> source;
  std::vector<engine::Ref<engine::Clip>> trackList;
  bool play = false;
};
