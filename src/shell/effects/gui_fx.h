#pragma once

#include <set>

#include "engine/scene/component.h"

namespace engine {
class AudioSource;
class Camera;
class ParticleSystem;
class RenderTexture;
}  // namespace engine

// Particles for a menu: they play far off in the world, filmed into a texture that a raw image shows.
class GuiFX : public engine::Component {
 public:
  static void Describe(engine::Schema<GuiFX>& schema);

  // Starts the effect.
  std::shared_ptr<engine::RenderTexture> Initialize();
  // The living particles finish.
  void Stop();

 private:
  void OnCreate() override;
  void OnDisable() override { activeEffects.erase(this); }

  static inline std::set<const GuiFX*> activeEffects;

  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::ParticleSystem> particles;
  engine::Ref<engine::AudioSource> audio;
  bool isInitialized = false;
};
