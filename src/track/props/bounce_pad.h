#pragma once

#include "engine/audio/audio_source.h"

// A pad that throws the car up, holds it back or sends it on.
class BouncePad : public engine::Component {
 public:
  static void Describe(engine::Schema<BouncePad>& schema);

 private:
  void OnTriggerEnter(engine::Collider& other) override;

  float force = 0;
  bool isBounce = false;
  bool isPullingBack = false;
  bool isBoost = false;
  engine::Ref<engine::AudioSource> sound;
};
