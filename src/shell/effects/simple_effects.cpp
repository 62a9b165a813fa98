/*
 * Small effects that act once and mostly finish through a Timer callback. DelayedEffect holds the
 * common course, calling Begin on the first frame and Finish after the wait, and its subclasses
 * fill in those two.
 */
#include "shell/effects/simple_effects.h"

#include "engine/content/schema.h"
#include "engine/scene/motion.h"
#include "engine/scene/tween.h"
#include "shell/audio/sound_manager.h"
#include "shell/foundation/timer.h"

ENGINE_COMPONENT(effect_popup_show);
ENGINE_COMPONENT(effect_slow);
ENGINE_COMPONENT(DelayAnimation);
ENGINE_COMPONENT(destroy_when_inactive);
ENGINE_COMPONENT(destroy_after_seconds);
ENGINE_COMPONENT(hide_seconds);
ENGINE_COMPONENT(show_zoom_after_seconds);

void effect_popup_show::OnFirstFrame() {
  Owner().SetScale(0.6f);
  // The tween is given the object, not this component, which can therefore remove itself at once.
  // OutBack swings past full size before settling.
  engine::Tween::Scale(Owner(), {1, 1}, time_duration, engine::Ease::OutBack);
  if (is_sound_popup && SoundManager::Instance) SoundManager::Instance->swipe_sound();
  DestroyComponent();
}

void effect_slow::Describe(engine::Schema<effect_slow>& schema) {
  schema.Field("slow_percent", &effect_slow::slow_percent).Optional("time_slow", &effect_slow::time_slow);
}

void effect_slow::OnFirstFrame() {
  // A factor, not a percentage: at 0.5 a time_slow of 1 lasts two real seconds. Afterwards the
  // scale becomes 1, not its earlier value.
  engine::Time::SetScale(slow_percent);
  const auto finish = [this] {
    DestroyComponent();
    engine::Time::SetScale(1);
  };
  Timer::Invoke(*this, finish, time_slow);
}

void DelayAnimation::Describe(engine::Schema<DelayAnimation>& schema) {
  schema.Field("animator", &DelayAnimation::animator).Field("delay", &DelayAnimation::delay);
}

void DelayAnimation::OnEnable() {
  animator->SetEnabled(false);
  Timer::Invoke(
      *this, [this] { animator->SetEnabled(true); }, delay, true);
}

void DelayedEffect::Describe(engine::Schema<DelayedEffect>& schema) {
  schema.Optional("seconds_wait", &DelayedEffect::seconds_wait);
}

void DelayedEffect::OnFirstFrame() {
  Begin();
  Timer::Invoke(
      *this, [this] { Finish(); }, seconds_wait);
}

void hide_seconds::Finish() {
  // The sound is switched off before the popup's first frame reads the flag. That frame also sets
  // the scale to 0.6, which ends the hiding.
  Owner().Add<effect_popup_show>()->is_sound_popup = false;
  DestroyComponent();
}
