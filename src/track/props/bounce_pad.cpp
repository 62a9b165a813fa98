/*
 * Pushes the player's body once on entry, in whichever directions the pad's flags select, and
 * plays its sound if it has one.
 */
#include "track/props/bounce_pad.h"

#include "engine/content/schema.h"
#include "engine/physics/collider.h"
#include "shell/audio/sound_manager.h"

using namespace engine;

ENGINE_COMPONENT(BouncePad);

void BouncePad::Describe(Schema<BouncePad>& schema) {
  schema.Field("force", &BouncePad::force)
      .Optional("isBounce", &BouncePad::isBounce)
      .Optional("isPullingBack", &BouncePad::isPullingBack)
      .Optional("isBoost", &BouncePad::isBoost)
      .Optional("sound", &BouncePad::sound);
}

void BouncePad::OnTriggerEnter(Collider& other) {
  const Ref<RigidBody> body = other.AttachedBody();
  // The tag is read from the collider's own object, not from the body it is attached to.
  if (other.Owner().Tag() != "Player" || !body) return;
  if (isBounce) body->AddForce({0, force}, ForceMode::Impulse);
  // The flags are independent: pulling back and boosting together add up to zero.
  if (isPullingBack) body->AddForce({-force, 0});
  if (isBoost) body->AddForce({force, 0});
  if (sound) SoundManager::play_scale(sound, 1);
}
