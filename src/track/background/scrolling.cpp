/*
 * Makes background layers follow a target at a reduced or altered pace, in two ways. One component
 * shifts the picture inside a fixed backdrop, and the other moves its own object sideways. Both
 * work from the target's movement since the previous frame, so each remembers the last position it
 * saw.
 */
#include "track/background/scrolling.h"

#include "engine/content/schema.h"

using namespace engine;

ENGINE_COMPONENT(InfiniteScrollManager);

void InfiniteScrollManager::Describe(Schema<InfiniteScrollManager>& schema) {
  schema.Field("scrollRenderer", &InfiniteScrollManager::scrollRenderer)
      .Field("scrollTexture", &InfiniteScrollManager::scrollTexture)
      .Optional("movementMultiplier", &InfiniteScrollManager::movementMultiplier);
}

void InfiniteScrollManager::OnCreate() {
  if (!scrollRenderer) return Log::Error("There is no material attached to the MeshRenderer");
  scrollRenderer->SetSprite(scrollTexture);
}

void InfiniteScrollManager::OnAfterFrame() {
  // The camera is looked up on demand, and again whenever the reference is empty.
  if (!target) target = Object::FindWithTag("MainCamera");
  if (!target || !scrollRenderer) return;
  const Vec2 offset = scrollRenderer->Offset() + (lastTargetPosition - target->Position()) * movementMultiplier;
  // Keeping the fraction stops the offset from growing over a long ride and losing precision. With
  // the default multiplier, a camera moving 10 to the right adds 0.1, so 0.95 becomes 1.05 and
  // then 0.05.
  scrollRenderer->SetOffset({std::fmod(offset.x, 1.0f), std::fmod(offset.y, 1.0f)});
  lastTargetPosition = target->Position();
}

ENGINE_COMPONENT(ScrollableTile);

void ScrollableTile::Describe(Schema<ScrollableTile>& schema) {
  schema.Optional("target", &ScrollableTile::target).Optional("speedMultiplier", &ScrollableTile::speedMultiplier);
}

void ScrollableTile::Initialize(Vec2 position, Vec2 tileSize, Ref<Object> newTarget, float multiplier) {
  Owner().SetLocalPosition(position);
  Owner().SetSize(tileSize);
  SetTarget(std::move(newTarget));
  speedMultiplier = multiplier;
}

void ScrollableTile::SetTarget(Ref<Object> value) {
  target = std::move(value);
  // Starts from the target's present place; otherwise the first frame would count its whole
  // distance as movement.
  if (target) targetLastPosition = target->Position().x;
}

void ScrollableTile::OnFrame() {
  if (!target) return;
  // The exchange returns the old position while storing the new one. A target going from 10 to 14
  // with multiplier 0.5 moves the tile by 2.
  const float moved = target->Position().x - std::exchange(targetLastPosition, target->Position().x);
  Owner().SetLocalPosition(Owner().LocalPosition() + Vec2{moved * speedMultiplier, 0});
}
