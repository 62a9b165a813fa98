#pragma once

#include "engine/audio/clip.h"
#include "engine/audio/speaker.h"
#include "engine/scene/system.h"

namespace engine {

class AudioSource;

// Offers the baked clips and moves every sounding source on. It is silent on simulated time or with no sound card.
class Audio : public System {
 public:
  Audio();

  // Holds every source where it is, those started meanwhile too.
  static void SetPaused(bool pause);
  static bool IsPaused();

  // What starts from now on is heard there.
  static void SetSpeaker(std::shared_ptr<Speaker> speaker);

 private:
  friend class AudioSource;

  static Audio& Get();
  std::unique_ptr<Voice> NewVoice(AudioSource& source, const Clip& clip);
  void Layout() override;

  std::shared_ptr<Speaker> speaker;
  std::vector<Ref<AudioSource>> sounding;
  bool paused = false;
};

}  // namespace engine
