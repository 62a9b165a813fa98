#pragma once

#include "engine/scene/component.h"

// Base of the effects that step on beats of game time, once a frame at most.
class BeatEffect : public engine::Component {
 public:
  float time_beat;

 protected:
  explicit BeatEffect(float beat = 0.02f) : time_beat(beat) {}

  // True when more than a beat has passed since the last one, which this then becomes.
  bool TakeBeat() {
    if (engine::Time::Game() - time <= time_beat) return false;
    time = engine::Time::Game();
    return true;
  }

  // Game time of the last beat. The first is counted from the creation, so one added during a pause waits for it.
  double time = engine::Time::Game();
};
