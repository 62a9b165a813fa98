/*
 * Turns plain numbers into a needle angle, a filled bar with its text, or one of three sprites.
 * The first two change when they are called, while the sprite is chosen anew every frame from the
 * slider.
 */
#include "race/hud/gauges.h"

#include "engine/content/schema.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

ENGINE_COMPONENT(gauge);
ENGINE_COMPONENT(HealthBar);
ENGINE_COMPONENT(progress_bar_color_helper);

void gauge::OnLoaded() {
  needle = Owner().FindChild("NeedleBase");
  // Stops at loading, since set_needle uses the needle without a test.
  if (!needle) throw engine::Error("a gauge needs a child named NeedleBase");
}

void gauge::set_needle(float fraction) {
  constexpr float kEmpty = 28, kFull = -208;
  // The needle turns through 236 degrees, so a fraction of 0.5 stands at -90.
  needle->SetLocalRotation(engine::Lerp(kEmpty, kFull, fraction));
}

void HealthBar::Describe(engine::Schema<HealthBar>& schema) {
  schema.Field("healthBarFill", &HealthBar::healthBarFill).Field("healthText", &HealthBar::healthText);
}

void HealthBar::SetHealth(int health, int maxHealth) {
  // Divided as floats, because 30 / 120 in integers would give 0 and not 0.25.
  healthBarFill->SetFillAmount(static_cast<float>(health) / static_cast<float>(maxHealth));
  healthText->SetText(engine::Format("HEALTH: {}", health));
}

void progress_bar_color_helper::Describe(engine::Schema<progress_bar_color_helper>& schema) {
  schema.Field("fuel_slider", &progress_bar_color_helper::fuel_slider)
      .Field("bg_green", &progress_bar_color_helper::bg_green)
      .Field("bg_orange", &progress_bar_color_helper::bg_orange)
      .Field("bg_red", &progress_bar_color_helper::bg_red);
}

void progress_bar_color_helper::OnFrame() {
  const float fuel = fuel_slider->Value();
  // The limits belong to the lower picture: 50 is orange and 15 is red.
  Get<engine::Image>()->SetSprite(fuel > 50 ? bg_green : fuel > 15 ? bg_orange : bg_red);
}
