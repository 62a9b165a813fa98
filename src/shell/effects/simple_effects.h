#pragma once

#include "engine/scene/component.h"

namespace engine {
class Motion;
}

// Pops its object in on real time.
class effect_popup_show : public engine::Component {
 public:
  static inline float time_duration_default = 0.5f;

  float time_duration = time_duration_default;
  bool is_sound_popup = true;

 private:
  void OnFirstFrame() override;
};

// Slow motion for `time_slow` seconds of the slowed time.
class effect_slow : public engine::Component {
 public:
  static void Describe(engine::Schema<effect_slow>& schema);

  float slow_percent = 1;
  float time_slow = 1;

 private:
  void OnFirstFrame() override;
};

// Holds an animation back for a while whenever it is enabled.
class DelayAnimation : public engine::Component {
 public:
  static void Describe(engine::Schema<DelayAnimation>& schema);

 private:
  void OnEnable() override;

  engine::Ref<engine::Motion> animator;
  float delay = 0;
};

class destroy_when_inactive : public engine::Component {
  void OnDisable() override { Owner().Destroy(); }
};

// Base of the effects that act `seconds_wait` of game time after their first frame.
class DelayedEffect : public engine::Component {
 public:
  static void Describe(engine::Schema<DelayedEffect>& schema);

  float seconds_wait = 1;

 private:
  void OnFirstFrame() override;
  virtual void Begin() {}
  virtual void Finish() = 0;
};

class destroy_after_seconds : public DelayedEffect {
  void Finish() override { Owner().Destroy(); }
};

// Unseen until it pops in.
class hide_seconds : public DelayedEffect {
  void Begin() override { Owner().SetScale(0); }
  void Finish() override;
};

// Unseen until it is simply there.
class show_zoom_after_seconds : public DelayedEffect {
  void Begin() override { Owner().SetScale(0); }
  void Finish() override { Owner().SetScale(1); }
};
