#pragma once

#include "engine/audio/clip.h"
#include "engine/audio/voice.h"
#include "engine/scene/component.h"

namespace engine {

// Plays its clip, and any number of one-shots over it, in real time. Disabling it stops them all, and while it is
// disabled nothing starts.
class AudioSource : public Component {
 public:
  static void Describe(Schema<AudioSource>& schema);

  const Ref<Clip>& GetClip() const { return clip; }
  // Takes effect at the next Play.
  void SetClip(Ref<Clip> value) { clip = std::move(value); }
  float Volume() const { return volume; }
  void SetVolume(float value) { volume = value; }
  // A factor on speed and pitch alike.
  float Pitch() const { return pitch; }
  void SetPitch(float value) { pitch = value; }
  bool Loops() const { return loop; }
  void SetLoop(bool value) { loop = value; }
  // A muted source plays on unheard.
  bool IsMuted() const { return muted; }
  void SetMuted(bool value) { muted = value; }

  // Starts the clip from its beginning, or carries on after Pause.
  void Play();
  // `volumeScale` multiplies the source's volume and may be above 1.
  void PlayOneShot(const Ref<Clip>& oneShot, float volumeScale = 1);
  // Both hold for the one-shots too.
  void Pause() { paused = IsPlaying() || paused; }
  void Stop();
  // One-shots count. The global pause does not change it.
  bool IsPlaying() const { return !paused && (voice || !oneShots.empty()); }

 private:
  friend class Audio;

  struct OneShot {
    std::unique_ptr<Voice> voice;
    float volumeScale;
  };

  void OnEnable() override;
  void OnDisable() override { Stop(); }

  bool CanStart() const { return IsEnabled() && Owner().IsActiveInTree(); }
  // False once nothing is left to play.
  bool Advance(bool allPaused);

  Ref<Clip> clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool muted = false;
  bool playOnEnable = false;

  bool paused = false;
  std::unique_ptr<Voice> voice;
  // The clip that `voice` plays.
  Ref<Clip> started;
  std::vector<OneShot> oneShots;
};

}  // namespace engine
