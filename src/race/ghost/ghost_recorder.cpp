/*
 * Samples the targets on a clock that moves with the physics steps, and packs the samples with the
 * player's name, level, car and skin. Stopping keeps the frames, so a run can be stored after it
 * ends, until the next start clears them.
 */
#include "race/ghost/ghost_recorder.h"

#include "economy/skins/customizer.h"
#include "engine/content/schema.h"
#include "engine/core/random.h"
#include "engine/storage/prefs.h"
#include "race/game_manager.h"
#include "race/ghost/ghost_manager.h"
#include "shell/garage/vehicle_selector.h"

ENGINE_COMPONENT(GhostRecorder);

void GhostRecorder::Describe(engine::Schema<GhostRecorder>& schema) {
  schema.Field("targets", &GhostRecorder::targets).Optional("frametime", &GhostRecorder::frametime);
}

// Fails early, because the storing methods use the manager without testing for it.
void GhostRecorder::OnCreate() { GhostManager::Require(); }

void GhostRecorder::StartRecording() {
  if (_isRecording) return;
  _frames.clear();
  _recordTimestamp = 0;
  // One interval before zero, so the first step is sampled at once: 0 - (-250) reaches 250.
  _lastTimestamp = -frametime * 1000;
  _isRecording = true;
}

void GhostRecorder::OnPhysicsStep() {
  if (!_isRecording) return;
  // At 0.25 s a frame is due about every 15 steps, as 250 / 16.67 is 15.
  if (_recordTimestamp - _lastTimestamp >= frametime * 1000) {
    GhostFrame& frame = _frames.emplace_back();
    frame.timestamp = _lastTimestamp = _recordTimestamp;
    for (const auto& target : targets) {
      frame.states.push_back({{target->Position().x, target->Position().y, target->Z()}, target->Rotation()});
    }
  }
  // Advances after the sampling, which puts the first frame at time 0.
  _recordTimestamp += GhostData::kClockStep;
}

GhostData GhostRecorder::Record() const {
  const SpriteRendererCustomizer& skin = *Get<SpriteRendererCustomizer>();
  return GhostData(engine::Prefs::GetString("PlayerName"), GameManager::SelectedLevel(),
                   VehicleSelector::SelectedCarIngame, skin.GetPaint(), skin.GetWheel(), _recordTimestamp / 1000,
                   _frames);
}

std::optional<std::string> GhostRecorder::ToBinary() const { return GhostManager::Instance->ToBinary(Record(), true); }

std::optional<std::string> GhostRecorder::SaveRecording(std::optional<std::string> id) const {
  return GhostManager::Instance->Save(id ? *id : engine::Random::Guid(), Record(), true);
}
