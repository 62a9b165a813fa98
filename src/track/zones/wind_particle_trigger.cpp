/*
 * Counts the car's colliders in the trigger, so that the particles play from the first entry until
 * the last exit.
 */
#include "track/zones/wind_particle_trigger.h"

#include "engine/content/schema.h"
#include "track/car_contact.h"

using namespace engine;

ENGINE_COMPONENT(WindParticleTrigger);

void WindParticleTrigger::Describe(Schema<WindParticleTrigger>& schema) {
  schema.Field("particles", &WindParticleTrigger::particles);
}

void WindParticleTrigger::OnTriggerEnter(Collider& other) {
  if (!CarOf(other)) return;
  ++playersInArea;
  if (!particles->IsPlaying()) particles->Play();
}

// With two colliders inside, the first exit leaves 1 and the wind blows on.
void WindParticleTrigger::OnTriggerExit(Collider& other) {
  if (CarOf(other) && --playersInArea <= 0) particles->Stop();
}
