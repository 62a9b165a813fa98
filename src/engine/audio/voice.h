#pragma once

#include <cmath>

namespace engine {

// One playing of one sound. It starts at its first Update and falls silent when destroyed.
class Voice {
 public:
  struct Settings {
    float gain = 1;
    float pitch = 1;
    bool loop = false;
    bool paused = false;
  };

  virtual ~Voice() = default;

  // `elapsed` is the real time since the last call. False once the sound has ended.
  virtual bool Update(const Settings& settings, double elapsed) = 0;
};

// Takes a sound's time where there is nothing to play it on.
class SilentVoice : public Voice {
 public:
  explicit SilentVoice(double length) : length(length) {}

  bool Update(const Settings& settings, double elapsed) override {
    if (!settings.paused) position += elapsed * settings.pitch;
    if (settings.loop) position = std::fmod(position, length);
    return position < length;
  }

 private:
  double length;
  double position = 0;
};

}  // namespace engine
