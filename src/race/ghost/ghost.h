#pragma once

#include "engine/scene/component.h"
#include "race/ghost/ghost_data.h"

class SpriteRendererCustomizer;

// On the root of a ghost car: moves its pieces along a recorded run.
class Ghost : public engine::Component {
 public:
  // Every live one.
  static inline std::vector<engine::Ref<Ghost>> ghosts;

  static void Describe(engine::Schema<Ghost>& schema);
  static void StopAllReplays();

  // Dresses the car and puts it at the start of the run.
  void LoadReplay(GhostData data);
  // Both do nothing while it replays.
  void StartReplay(GhostData data);
  void StartReplay();
  void StopReplay() { _isReplay = false; }

  // The body is drawn at `sorting`, the rest just above.
  void SetOpacity(float alpha, int sorting);
  const engine::Ref<engine::Object>& Body() const { return engine::At(targets, 0); }
  engine::Ref<SpriteRendererCustomizer> Customizer() const;

 private:
  void OnCreate() override;
  void OnPhysicsStep() override;
  void OnDestroy() override { std::erase(ghosts, this); }

  void Pose();

  // In the order of a frame's states.
  std::vector<engine::Ref<engine::Object>> targets;

  bool _isReplay = false;
  float _replayTimestamp = 0;
  // The frame that it moves towards.
  int _replayIndex = 1;
  GhostData _data;
};
