/*
 * Each effect changes its object's rotation or scale by a small step whenever TakeBeat allows one.
 * Those with an end derive their step or their finish from time_duration and then remove
 * themselves; rotation and coin_rotator run on. As a frame takes one beat at most, low frame rates
 * stretch the effects that count on a number of steps.
 */
#include "shell/effects/transform_effects.h"

#include "engine/content/schema.h"

ENGINE_COMPONENT(effect_rotate);
ENGINE_COMPONENT(effect_shake);
ENGINE_COMPONENT(effect_zoom_v1);
ENGINE_COMPONENT(rotation);
ENGINE_COMPONENT(coin_rotator);

void effect_rotate::Describe(engine::Schema<effect_rotate>& schema) {
  schema.Optional("time_duration", &effect_rotate::time_duration)
      .Optional("time_beat", &effect_rotate::time_beat)
      .Optional("angle_begin", &effect_rotate::angle_begin)
      .Optional("angle_end", &effect_rotate::angle_end)
      .Optional("is_reverse", &effect_rotate::is_reverse);
}

void effect_rotate::OnFirstFrame() {
  // The defaults give 0.5 / 0.02 = 25 beats of 45 / 25 = 1.8 degrees. For an angle_end below
  // angle_begin the step is negative, and is_reverse must be set to match.
  const float amount_change = time_duration / time_beat;
  amount_rotate_per_beat = (angle_end - angle_begin) / amount_change;
  Owner().SetRotation(angle_begin);
}

void effect_rotate::OnFrame() {
  if (!TakeBeat()) return;
  Owner().SetRotation(Owner().Rotation() + amount_rotate_per_beat);
  if (is_reverse ? Owner().Rotation() < angle_end : Owner().Rotation() > angle_end) DestroyComponent();
}

void effect_shake::Describe(engine::Schema<effect_shake>& schema) {
  schema.Optional("time_duration", &effect_shake::time_duration)
      .Optional("time_beat", &effect_shake::time_beat)
      .Optional("ROTATION_Z_MAX", &effect_shake::ROTATION_Z_MAX)
      .Optional("direction_left", &effect_shake::direction_left);
}

void effect_shake::OnFrame() {
  if (TakeBeat()) {
    const float step = direction_left ? 1 : -1;
    Owner().SetLocalRotation(Owner().LocalRotation() + step);
    // DeltaAngle gives a signed lean, so 350 degrees count as -10. Multiplying by the step makes
    // one test serve both sides: with a maximum of 10 it turns back at 11 degrees.
    if (engine::DeltaAngle(0, Owner().LocalRotation()) * step > ROTATION_Z_MAX) direction_left = !direction_left;
  }
  // Checked on every frame, not just on beats.
  if (engine::Time::Game() - time_begin > time_duration) {
    Owner().SetLocalRotation(0);
    DestroyComponent();
  }
}

void effect_zoom_v1::Describe(engine::Schema<effect_zoom_v1>& schema) {
  schema.Optional("time_duration", &effect_zoom_v1::time_duration)
      .Optional("time_beat", &effect_zoom_v1::time_beat)
      .Optional("scale_begin", &effect_zoom_v1::scale_begin)
      .Optional("scale_end", &effect_zoom_v1::scale_end);
}

void effect_zoom_v1::OnFirstFrame() {
  const float amount_change = time_duration / time_beat;
  // The way up to scale_end plus the way back to 1, shared out over the beats: by default (0.2 +
  // 1.2) / 25 = 0.056.
  amount_zoom = ((scale_end - 1) + (scale_end - scale_begin)) / amount_change;
  Owner().SetScale(scale_begin);
}

void effect_zoom_v1::OnFrame() {
  if (!TakeBeat()) return;
  const float scale = Owner().Scale().x;
  // Once set this stays set, since the shrinking scale soon falls below scale_end again.
  is_zoom_out |= scale > scale_end;
  if (!is_zoom_out) {
    // The extra 0.001 lifts the scale just past scale_end, so that the next beat starts the
    // shrinking. By default 1.176 would grow to 1.232 and is set to 1.201 instead.
    Owner().SetScale(scale + amount_zoom > scale_end ? scale_end + 0.001f : scale + amount_zoom);
  } else if (scale - amount_zoom >= 1) {
    Owner().SetScale(scale - amount_zoom);
  } else {
    Owner().SetScale(1);
    DestroyComponent();
  }
}

void rotation::Describe(engine::Schema<rotation>& schema) {
  schema.Optional("rotation_step", &rotation::rotation_step).Optional("time_beat", &rotation::time_beat);
}

void rotation::OnFrame() {
  if (TakeBeat()) Owner().SetLocalRotation(Owner().LocalRotation() - rotation_step);
}

void coin_rotator::Describe(engine::Schema<coin_rotator>& schema) {
  schema.Optional("angle_rotate", &coin_rotator::angle_rotate).Optional("time_beat", &coin_rotator::time_beat);
}

void coin_rotator::OnFrame() {
  if (!TakeBeat()) return;
  angle = engine::Wrap(angle + angle_rotate, 360);
  // With steps of 60 degrees the width factor runs 0.5, -0.5, -1, -0.5, 0.5, 1, where negative
  // values mirror the picture.
  Owner().SetScale({faceOn.x * std::cos(engine::Radians(angle)), faceOn.y});
  // Moves the last beat a second ahead, so the next comes after 1.3 s instead of 0.3 s. Six steps
  // of 60 degrees make a full turn, so the rest falls on the full width; another angle would shift
  // it.
  if (++count % 6 == 0) time += 1;
}
