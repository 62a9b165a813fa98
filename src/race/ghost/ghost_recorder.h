#pragma once

#include "engine/scene/component.h"
#include "race/ghost/ghost_data.h"

// On the root of the player's car: notes where its pieces are, a few times a second.
class GhostRecorder : public engine::Component {
 public:
  static void Describe(engine::Schema<GhostRecorder>& schema);

  // Drops the frames of an earlier recording. Does nothing while recording.
  void StartRecording();
  void StopRecording() { _isRecording = false; }
  bool IsRecording() const { return _isRecording; }

  GhostData Record() const;
  // Both give the wrapped bytes that they stored, or none when writing failed.
  std::optional<std::string> ToBinary() const;
  std::optional<std::string> SaveRecording(std::optional<std::string> id = {}) const;

 private:
  void OnCreate() override;
  void OnPhysicsStep() override;

  // The body first, and in the order of the same car's ghost.
  std::vector<engine::Ref<engine::Object>> targets;
  float frametime = 0.25f;

  bool _isRecording = false;
  std::vector<GhostFrame> _frames;
  float _recordTimestamp = 0;
  float _lastTimestamp = 0;
};
