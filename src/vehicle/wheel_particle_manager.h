#pragma once

#include <map>

#include "engine/scene/component.h"
#include "vehicle/particle_identifier.h"

namespace engine {
class ParticleSystem;
}

// What the driven wheel throws up: one particle system for each kind of ground. It follows the wheel without turning.
class WheelParticleManager : public engine::Component {
 public:
  enum class Stopping { Emission, EmissionAndParticles };

  static void Describe(engine::Schema<WheelParticleManager>& schema);

  // Empty for None.
  engine::Ref<engine::ParticleSystem> GetParticle(ParticleIdentifier kind) const;
  void Play(ParticleIdentifier kind) { SetState(kind, true); }
  void SetState(ParticleIdentifier kind, bool play);
  void Stop(Stopping what);

 private:
  void OnCreate() override { Stop(Stopping::EmissionAndParticles); }
  void OnFrame() override { Owner().SetPosition(followTarget->Position()); }

  engine::Ref<engine::Object> followTarget;
  std::map<ParticleIdentifier, engine::Ref<engine::ParticleSystem>> systems;
};
