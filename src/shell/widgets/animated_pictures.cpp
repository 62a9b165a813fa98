/*
 * Drives picture effects that need no help from other code: a fill amount, a looping sprite
 * animation, a camera's view in a raw image and a sliding texture window. Each component takes its
 * settings from content through Describe and shares no state with the others. The camera effect is
 * wired once in OnCreate, while the rest work anew in each OnFrame.
 */
#include "shell/widgets/animated_pictures.h"

#include "engine/content/schema.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"

ENGINE_COMPONENT(progress_bar);
ENGINE_COMPONENT(SpriteSheetPlayer);
ENGINE_COMPONENT(RenderParticlesEffect);
ENGINE_COMPONENT(BackGroundScrolling);

void progress_bar::Describe(engine::Schema<progress_bar>& schema) {
  schema.Optional("percent", &progress_bar::percent);
}

void progress_bar::OnFrame() {
  // The field itself is overwritten, so a caller that sets 0.04, or a negative value, reads back
  // 0.03 after the next frame.
  if (percent <= 0.05f) percent = 0.03f;
  Get<engine::Image>()->SetFillAmount(percent);
}

void SpriteSheetPlayer::Describe(engine::Schema<SpriteSheetPlayer>& schema) {
  schema.Field("target", &SpriteSheetPlayer::target)
      .Field("sprites", &SpriteSheetPlayer::sprites)
      .Optional("animTime", &SpriteSheetPlayer::animTime)
      .Optional("curve", &SpriteSheetPlayer::curve)
      .Optional("onCycleFinished", &SpriteSheetPlayer::onCycleFinished);
}

void SpriteSheetPlayer::OnFrame() {
  if (sprites.empty()) return;
  const int last = engine::Count(sprites) - 1;
  // With 5 sprites `last` is 4, and a linear curve at half time gives 0.5 * 4, so index 2. A curve
  // may leave the range 0 to 1, hence the clamp below.
  const int index = engine::RoundToInt(curve.Evaluate(timePassed / animTime) * static_cast<float>(last));
  target->SetSprite(sprites[engine::Clamp(index, 0, last)]);
  timePassed += engine::Time::Delta();
  if (timePassed < animTime) return;
  // The overshoot is dropped, not carried over, so each cycle starts exactly at the beginning of
  // the curve.
  timePassed = 0;
  onCycleFinished.Raise();
}

void RenderParticlesEffect::Describe(engine::Schema<RenderParticlesEffect>& schema) {
  schema.Field("targetImage", &RenderParticlesEffect::targetImage)
      .Optional("particlesCamera", &RenderParticlesEffect::particlesCamera)
      .Optional("imageResolution", &RenderParticlesEffect::imageResolution);
}

void RenderParticlesEffect::OnCreate() {
  // Without a camera from content, the one on the same object is used.
  if (!particlesCamera) particlesCamera = Get<engine::Camera>();
  const auto renderTexture = std::make_shared<engine::RenderTexture>(imageResolution[0], imageResolution[1]);
  particlesCamera->SetTarget(renderTexture);
  targetImage->SetTexture(renderTexture);
}

void BackGroundScrolling::Describe(engine::Schema<BackGroundScrolling>& schema) {
  schema.Field("theImage", &BackGroundScrolling::theImage)
      .Optional("moveX", &BackGroundScrolling::moveX)
      .Optional("moveY", &BackGroundScrolling::moveY);
}

void BackGroundScrolling::OnFrame() {
  const engine::Vec2 travel = engine::Vec2{moveX, moveY} * engine::Time::Delta();
  const engine::Rect window = theImage->Window();
  // Both corners move by the same travel, which keeps the window's size. A moveX of 0.5 over a
  // frame of 0.02 seconds shifts it by 0.01.
  theImage->SetWindow({window.min + travel, window.max + travel});
}
