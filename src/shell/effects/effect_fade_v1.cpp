/*
 * Fades a tree by giving each object its own fade component. init notes the colours, the show and
 * hide calls set flags and pass themselves down the tree, and from then on each object steps its
 * own alpha in OnFrame. A branch that was inactive at init is marked as needing no work and is
 * left out.
 */
#include "shell/effects/effect_fade_v1.h"

#include "engine/ui/graphic.h"
#include "shell/foundation/helper.h"

using engine::Graphic;

engine::Ref<effect_fade_v1> effect_fade_v1::init(const Go& go) {
  const auto fade = go->Add<effect_fade_v1>();
  fade->init_fade();
  if (go->IsActive()) {
    for (const Go& child : go->Children()) init(child);
  } else {
    // Without this mark show_fade_in would activate an object that was meant to stay hidden.
    go->Get<effect_fade_v1>()->is_need_work = false;
  }
  return fade;
}

void effect_fade_v1::transparent(const Go& go) {
  if (const auto fade = go->Get<effect_fade_v1>(); fade && !fade->is_need_work) return;
  if (const auto graphic = go->Get<Graphic>()) graphic->SetAlpha(0);
  for (const Go& child : go->Children()) transparent(child);
}

void effect_fade_v1::clear(const Go& go, bool is_reset_full_alpha) {
  if (const auto fade = go->Get<effect_fade_v1>()) fade->DestroyComponent();
  if (is_reset_full_alpha) helper::reset_full_alpha(go);
  for (const Go& child : go->Children()) clear(child, is_reset_full_alpha);
}

void effect_fade_v1::init_fade() {
  const auto graphic = Get<Graphic>();
  is_empty_obj = !graphic;
  if (graphic) color_start = graphic->GetColor();
  renew();
}

void effect_fade_v1::renew() {
  // Restarting the beat clock puts the first step a full beat after this call.
  time = engine::Time::Game();
  count_beat = 0;
  SetColor(color_start);
}

void effect_fade_v1::hide_fade_out() {
  if (!is_need_work) return;
  renew();
  is_fade_out = true;
  ForChildren(&effect_fade_v1::hide_fade_out);
}

void effect_fade_v1::hide_fade_out_and_destroy() {
  // Set on this object alone: those below are only deactivated, and go when this one is destroyed.
  is_destroy_after_fade_out = true;
  hide_fade_out();
}

void effect_fade_v1::show_fade_in() {
  if (!is_need_work) return;
  is_fade_out = false;
  Owner().SetActive(true);
  is_fade_in = true;
  count_beat = 0;
  ForChildren(&effect_fade_v1::show_fade_in);
}

void effect_fade_v1::show_fade_in_from_new() { StartRoutine(FadeInFromNew()); }

engine::Routine effect_fade_v1::FadeInFromNew() {
  // Zero scale hides the tree during the wait, while its alpha is still untouched. The scale then
  // returns to 1, whatever it was before.
  Owner().SetScale(0);
  co_await engine::RealSeconds(0.1f);
  transparent(&Owner());
  Owner().SetScale(1);
  show_fade_in();
}

void effect_fade_v1::OnFrame() {
  if (is_fade_out && Step(-1)) {
    is_fade_out = false;
    is_destroy_after_fade_out ? Owner().Destroy() : Owner().SetActive(false);
  }
  if (is_fade_in && Step(1)) {
    is_fade_in = false;
    // The steps can overshoot, so the noted colour is put back exactly.
    SetColor(color_start);
  }
}

// By default 0.25 s in beats of 0.02 s makes 12.5, so the fade ends on beat 13, and a start alpha
// of 1 changes by 0.08 a beat. Objects without a graphic count beats too, so that they finish as
// well.
bool effect_fade_v1::Step(float direction) {
  if (TakeBeat()) {
    ++count_beat;
    if (!is_empty_obj) {
      const float alpha = Get<Graphic>()->GetColor().a;
      SetColor(color_start.WithAlpha(alpha + direction * color_start.a / amount_time_beat()));
    }
  }
  return count_beat >= amount_time_beat();
}

void effect_fade_v1::SetColor(engine::Color color) {
  if (!is_empty_obj) Get<Graphic>()->SetColor(color);
}

void effect_fade_v1::ForChildren(void (effect_fade_v1::*operation)()) {
  for (const Go& child : Owner().Children()) {
    if (const auto fade = child->Get<effect_fade_v1>()) (*fade.*operation)();
  }
}
