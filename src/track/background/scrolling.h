#pragma once

#include "engine/render/backdrop.h"

// Scrolls a backdrop layer by a fraction of the camera's movement.
class InfiniteScrollManager : public engine::Component {
 public:
  static void Describe(engine::Schema<InfiniteScrollManager>& schema);

 private:
  void OnCreate() override;
  // After the camera has moved, or the layer would trail it by a frame.
  void OnAfterFrame() override;

  engine::Ref<engine::Backdrop> scrollRenderer;
  engine::Ref<engine::Sprite> scrollTexture;
  // Pictures per world unit, against the camera.
  engine::Vec2 movementMultiplier{-0.01f, 0};

  engine::Ref<engine::Object> target;
  engine::Vec2 lastTargetPosition;
};

// Moves sideways by a fraction of its target's movement.
class ScrollableTile : public engine::Component {
 public:
  static void Describe(engine::Schema<ScrollableTile>& schema);

  void Initialize(engine::Vec2 position, engine::Vec2 tileSize, engine::Ref<engine::Object> newTarget,
                  float multiplier);
  const engine::Ref<engine::Object>& Target() const { return target; }
  void SetTarget(engine::Ref<engine::Object> value);

 private:
  void OnCreate() override { SetTarget(target); }
  void OnFrame() override;

  engine::Ref<engine::Object> target;
  float speedMultiplier = 0;
  float targetLastPosition = 0;
};
