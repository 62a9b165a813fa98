#pragma once

#include "engine/audio/audio_source.h"

// Stops a source after some game time, then removes itself.
class stop_sound_scheduled : public engine::Component {
 public:
  static void init(engine::Object& owner, engine::Ref<engine::AudioSource> aus, float time_play);

  // "sound end after 1.5s"
  std::string track() const;

 private:
  void OnFirstFrame() override { time = engine::Time::Game(); }
  void OnFrame() override;
  double Remaining() const { return time_play - (engine::Time::Game() - time); }

  engine::Ref<engine::AudioSource> aus;
  float time_play = 1;
  double time = 0;
};
