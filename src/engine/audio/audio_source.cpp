/*
 * Starts, updates and drops the voices of one source. Play keeps a main voice and PlayOneShot a
 * short queue beside it, both made by Audio. Advance hands the current volume, pitch, loop and
 * pause to each voice and lets go of those that have ended, so changes to these are heard without
 * a new Play.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio.h"
#include "engine/content/schema.h"

namespace engine {
namespace {

// A shower of one sound only gets louder beyond this, and voices are limited.
constexpr size_t kMostOneShots = 6;

}  // namespace

ENGINE_COMPONENT(AudioSource);

void AudioSource::Describe(Schema<AudioSource>& schema) {
  schema.Optional("clip", &AudioSource::clip)
      .Optional("volume", &AudioSource::volume)
      .Optional("pitch", &AudioSource::pitch)
      .Optional("loop", &AudioSource::loop)
      .Optional("muted", &AudioSource::muted)
      .Optional("playOnEnable", &AudioSource::playOnEnable)
      .Action("Play", &AudioSource::Play)
      .Action("Stop", &AudioSource::Stop);
}

void AudioSource::OnEnable() {
  if (playOnEnable) Play();
}

void AudioSource::Play() {
  if (!clip || !CanStart()) return;
  // The exchange stands first so that the pause is cleared even when the clip was changed
  // meanwhile and a new voice must start.
  const bool resumes = std::exchange(paused, false) && voice && started == clip;
  if (resumes) return;
  voice = Audio::Get().NewVoice(*this, *clip);
  started = clip;
}

void AudioSource::PlayOneShot(const Ref<Clip>& oneShot, float volumeScale) {
  if (!oneShot || !CanStart()) return;
  // New ones join at the back, so a seventh cuts off the oldest.
  if (oneShots.size() == kMostOneShots) oneShots.erase(oneShots.begin());
  oneShots.push_back({Audio::Get().NewVoice(*this, *oneShot), volumeScale});
}

void AudioSource::Stop() {
  voice.reset();
  oneShots.clear();
  paused = false;
}

bool AudioSource::Advance(bool allPaused) {
  const auto update = [&](Voice& sound, float volumeScale, bool loops) {
    // A volume of 0.5 and a scale of 3 give 1.5; a negative product counts as silence.
    const float gain = muted ? 0 : std::max(volume * volumeScale, 0.0f);
    return sound.Update({gain, std::max(pitch, 0.0f), loops, paused || allPaused}, Time::RealDelta());
  };
  if (voice && !update(*voice, 1, loop)) voice.reset();
  std::erase_if(oneShots, [&](const OneShot& shot) { return !update(*shot.voice, shot.volumeScale, false); });
  return voice || !oneShots.empty();
}

}  // namespace engine
