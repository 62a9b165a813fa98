/*
 * Starts and stops the wheel's particle systems, looked up by kind of ground.
 */
#include "vehicle/wheel_particle_manager.h"

#include "engine/content/schema.h"
#include "engine/render/particle_system.h"

using namespace engine;

ENGINE_COMPONENT(WheelParticleManager);

void WheelParticleManager::Describe(Schema<WheelParticleManager>& schema) {
  schema.Field("followTarget", &WheelParticleManager::followTarget).Field("systems", &WheelParticleManager::systems);
}

Ref<ParticleSystem> WheelParticleManager::GetParticle(ParticleIdentifier kind) const {
  const auto found = systems.find(kind);
  // A kind without a system gives an empty reference, which SetState takes as nothing to do.
  return found == systems.end() ? nullptr : found->second;
}

void WheelParticleManager::SetState(ParticleIdentifier kind, bool play) {
  const Ref<ParticleSystem> system = GetParticle(kind);
  // Acts only on a change, so asking for the same state in each frame does not restart a playing
  // system.
  if (system && system->IsPlaying() != play) play ? system->Play() : system->Stop();
}

void WheelParticleManager::Stop(Stopping what) {
  for (const auto& [kind, system] : systems) {
    system->Stop();
    // Stop alone lets particles already in the air live on; Clear removes them at once.
    if (what == Stopping::EmissionAndParticles) system->Clear();
  }
}
