/*
 * Plays a recorded run back on the pieces of a car. Loading sets the record and dresses the car,
 * starting rewinds the clock, and each physics step then poses the pieces between two neighbouring
 * frames and moves the clock on. Stopping leaves the car where it is.
 */
#include "race/ghost/ghost.h"

#include <complex>

#include "economy/skins/customizer.h"
#include "engine/content/schema.h"
#include "engine/render/sprite_renderer.h"
#include "race/ghost/ghost_manager.h"

using engine::Vec2;

ENGINE_COMPONENT(Ghost);

namespace {

// Along an arc around the world's origin. In doubles, because far down the track the angle is tiny.
Vec2 Slerp(Vec2 from, Vec2 to, float t) {
  const std::complex<double> a(from.x, from.y), b(to.x, to.y);
  // A point at the origin has no angle, and dividing by it would fail, so the way is straight
  // then.
  if (a == 0.0 || b == 0.0) return Lerp(from, to, t);
  // Length and angle are blended apart, turning the shorter way: halfway from (100, 0) to (0, 200)
  // lies 150 out at 45 degrees.
  const auto point = std::polar(std::lerp(std::abs(a), std::abs(b), t), std::arg(a) + std::arg(b / a) * t);
  return {static_cast<float>(point.real()), static_cast<float>(point.imag())};
}

bool IsSound(const GhostFrame::State& state) { return state.position.XY().IsFinite() && std::isfinite(state.rotation); }

}  // namespace

void Ghost::Describe(engine::Schema<Ghost>& schema) { schema.Field("targets", &Ghost::targets); }

void Ghost::OnCreate() {
  GhostManager::Require();
  ghosts.push_back(this);
}

void Ghost::StopAllReplays() {
  for (const auto& ghost : ghosts) ghost->StopReplay();
}

engine::Ref<SpriteRendererCustomizer> Ghost::Customizer() const { return Get<SpriteRendererCustomizer>(); }

void Ghost::LoadReplay(GhostData data) {
  _data = std::move(data);
  _replayIndex = 1;
  Pose();
  Customizer()->Initialize(_data.car, _data.paint, _data.wheel);
}

void Ghost::StartReplay(GhostData data) {
  if (_isReplay) return;
  _replayTimestamp = 0;
  LoadReplay(std::move(data));
  StartReplay();
}

void Ghost::StartReplay() {
  if (_isReplay) return;
  _replayTimestamp = 0;
  _replayIndex = 1;
  // A record without frames never starts.
  _isReplay = !_data.frames.empty();
}

void Ghost::SetOpacity(float alpha, int sorting) {
  int order = sorting;
  for (const auto& sprite : Owner().GetAllInTree<engine::SpriteRenderer>()) {
    sprite->SetColor(sprite->GetColor().WithAlpha(alpha));
    // The first sprite found gets `sorting` and the others one more, so the body must come first
    // in the tree.
    sprite->SetOrder(std::exchange(order, sorting + 1));
  }
}

void Ghost::OnPhysicsStep() {
  if (!_isReplay) return;
  Pose();
  _replayTimestamp += GhostData::kClockStep;
}

// The record may be another player's, or cut short, so nothing about its frames is taken for granted.
void Ghost::Pose() {
  const std::vector<GhostFrame>& frames = _data.frames;
  // Moves on by at most one frame a step. Past the last frame the index runs out and the car keeps
  // its final pose.
  if (engine::HasIndex(frames, _replayIndex) && frames[_replayIndex].timestamp < _replayTimestamp) ++_replayIndex;
  if (!engine::HasIndex(frames, _replayIndex)) return;

  const GhostFrame &prev = frames[_replayIndex - 1], &next = frames[_replayIndex];
  const float span = next.timestamp - prev.timestamp;
  // Between frames at 1.0 and 1.25, a clock of 1.1 gives 0.4. Frames with no usable span go
  // straight to the next pose.
  const float t = span > 0 && std::isfinite(span) ? engine::Clamp01((_replayTimestamp - prev.timestamp) / span) : 1;
  for (size_t i = 0; i < std::min({targets.size(), prev.states.size(), next.states.size()}); ++i) {
    const GhostFrame::State &from = prev.states[i], &to = next.states[i];
    // A piece with a broken state keeps its place while the others move.
    if (!IsSound(from) || !IsSound(to)) continue;
    targets[i]->SetPosition(Slerp(from.position.XY(), to.position.XY(), t));
    targets[i]->SetRotation(engine::LerpAngle(from.rotation, to.rotation, t));
  }
}
