#pragma once

#include "shell/effects/beat_effect.h"

// Effects that turn or scale their object on beats. Set their fields before their first frame.

// Turns from one angle until past another, then removes itself.
class effect_rotate : public BeatEffect {
 public:
  static void Describe(engine::Schema<effect_rotate>& schema);

  float time_duration = 0.5f;
  float angle_begin = 0;
  float angle_end = 45;
  bool is_reverse = false;

 private:
  void OnFirstFrame() override;
  void OnFrame() override;

  float amount_rotate_per_beat = 0;
};

// Rocks to and fro for a while, then stands upright and removes itself.
class effect_shake : public BeatEffect {
 public:
  static void Describe(engine::Schema<effect_shake>& schema);

  float time_duration = 3;
  float ROTATION_Z_MAX = 10;
  bool direction_left = true;

 private:
  void OnFirstFrame() override { time_begin = engine::Time::Game(); }
  void OnFrame() override;

  double time_begin = 0;
};

// Grows from `scale_begin` to `scale_end`, shrinks to 1 and removes itself.
class effect_zoom_v1 : public BeatEffect {
 public:
  static void Describe(engine::Schema<effect_zoom_v1>& schema);

  float time_duration = 0.5f;
  float scale_begin = 0;
  float scale_end = 1.2f;

 private:
  void OnFirstFrame() override;
  void OnFrame() override;

  float amount_zoom = 0;
  bool is_zoom_out = false;
};

// Turns clockwise without end.
class rotation : public BeatEffect {
 public:
  rotation() : BeatEffect(0.1f) {}
  static void Describe(engine::Schema<rotation>& schema);

 private:
  void OnFrame() override;

  float rotation_step = 1;
};

// Spins about the upright axis, which in a flat picture narrows it, and rests after every sixth step.
class coin_rotator : public BeatEffect {
 public:
  coin_rotator() : BeatEffect(0.3f) {}
  static void Describe(engine::Schema<coin_rotator>& schema);

 private:
  void OnCreate() override { faceOn = Owner().Scale(); }
  void OnFrame() override;

  float angle_rotate = 60;
  float angle = 0;
  int count = 0;
  engine::Vec2 faceOn;
};
