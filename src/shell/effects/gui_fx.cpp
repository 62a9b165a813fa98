/*
 * Runs a particle effect in front of its own camera and hands the caller the texture it is filmed
 * into. Initialize starts it and Stop ends it, both keeping the shared set of active effects up to
 * date.
 */
#include "shell/effects/gui_fx.h"

#include "engine/content/schema.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_texture.h"
#include "shell/audio/sound_manager.h"

ENGINE_COMPONENT(GuiFX);

void GuiFX::Describe(engine::Schema<GuiFX>& schema) {
  schema.Field("camera", &GuiFX::camera).Optional("particles", &GuiFX::particles).Optional("audio", &GuiFX::audio);
}

void GuiFX::OnCreate() {
  // If Initialize has already run, stopping here would end the effect it started.
  if (isInitialized) return;
  Stop();
  if (particles) particles->Clear();
}

std::shared_ptr<engine::RenderTexture> GuiFX::Initialize() {
  const engine::Vec2 size = camera->TargetSize();
  const auto texture = std::make_shared<engine::RenderTexture>(engine::RoundToInt(size.x), engine::RoundToInt(size.y));
  camera->SetTarget(texture);
  isInitialized = true;

  constexpr float kFarOff = 5000, kSlot = 100;
  // Rows 100 units apart separate the effects: with two already active, this one goes to y = 200.
  Owner().SetPosition({kFarOff, kSlot * static_cast<float>(activeEffects.size())});
  Owner().SetZ(0);
  activeEffects.insert(this);
  if (particles) particles->Play();
  if (audio && SoundManager::is_sound_on()) audio->Play();
  return texture;
}

void GuiFX::Stop() {
  if (particles) particles->Stop();
  if (audio) audio->Stop();
  activeEffects.erase(this);
}
