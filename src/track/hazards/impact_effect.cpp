/*
 * Starts its object's sound on the first frame, then checks on each frame and destroys the object
 * once the particles have died and the sound, if there is one, has stopped.
 */
#include "track/hazards/impact_effect.h"

#include "engine/content/schema.h"
#include "engine/render/particle_system.h"
#include "shell/audio/sound_manager.h"

using namespace engine;

ENGINE_COMPONENT(ImpactEffect);

void ImpactEffect::OnFirstFrame() {
  if (const Ref<AudioSource> sound = Get<AudioSource>()) SoundManager::play_scale(sound, 1);
}

void ImpactEffect::OnFrame() {
  const Ref<AudioSource> sound = Get<AudioSource>();
  if (!Get<ParticleSystem>()->IsAlive() && !(sound && sound->IsPlaying())) Owner().Destroy();
}
