/*
 * Counts down game time from its first frame, then silences its source and goes.
 */
#include "shell/audio/stop_sound_scheduled.h"

void stop_sound_scheduled::init(engine::Object& owner, engine::Ref<engine::AudioSource> aus, float time_play) {
  const auto stopper = owner.Add<stop_sound_scheduled>();
  stopper->aus = std::move(aus);
  stopper->time_play = time_play;
}

std::string stop_sound_scheduled::track() const { return engine::Format("sound end after {:.3g}s", Remaining()); }

void stop_sound_scheduled::OnFrame() {
  if (Remaining() >= 0) return;
  // The source may be gone or have finished by itself before this.
  if (aus && aus->IsPlaying()) aus->Stop();
  DestroyComponent();
}
