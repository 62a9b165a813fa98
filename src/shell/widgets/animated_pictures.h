#pragma once

#include "engine/core/curve.h"
#include "engine/scene/component.h"

namespace engine {
class Camera;
class RawImage;
class Sprite;
class SpriteRenderer;
}  // namespace engine

// Keeps a filled picture at `percent`, and never quite empty.
class progress_bar : public engine::Component {
 public:
  static void Describe(engine::Schema<progress_bar>& schema);

  float percent = 0;

 private:
  void OnFrame() override;
};

// Plays pictures in a loop, paced by a curve.
class SpriteSheetPlayer : public engine::Component {
 public:
  static void Describe(engine::Schema<SpriteSheetPlayer>& schema);

  engine::Event<> onCycleFinished;

 private:
  void OnFrame() override;

  engine::Ref<engine::SpriteRenderer> target;
  float animTime = 1;
  engine::Curve curve{{{0, 0}, {1, 1}}};
  std::vector<engine::Ref<engine::Sprite>> sprites;
  float timePassed = 0;
};

// Shows what a camera sees in a raw image.
class RenderParticlesEffect : public engine::Component {
 public:
  static void Describe(engine::Schema<RenderParticlesEffect>& schema);

 private:
  void OnCreate() override;

  engine::Ref<engine::Camera> particlesCamera;
  std::array<int, 2> imageResolution{256, 256};
  engine::Ref<engine::RawImage> targetImage;
};

// Slides a repeating picture, in pictures a second.
class BackGroundScrolling : public engine::Component {
 public:
  static void Describe(engine::Schema<BackGroundScrolling>& schema);

 private:
  void OnFrame() override;

  engine::Ref<engine::RawImage> theImage;
  float moveX = 0;
  float moveY = 0;
};
