#pragma once

#include "engine/render/sprite_renderer.h"

// Something on the track that the car's pickup trigger collects, once.
class Pickup : public engine::Component {
 public:
  static void Describe(engine::Schema<Pickup>& schema);

  // Not collected yet.
  bool IsShown() const { return picture->IsActive(); }
  void SetActive(bool status);
  // Shows it again, beyond reach.
  void Renew();

  int useCount = 0;

 private:
  virtual void Collect(engine::Collider& collector) = 0;

  void OnTriggerEnter(engine::Collider& other) override;

  engine::Ref<engine::Object> picture;
};

class coin_item : public Pickup {
 public:
  std::string ToString() const { return engine::Format("[coin_item: {0}]", useCount); }

 private:
  // Settles over the ground, at its height in its pattern.
  void OnFirstFrame() override;
  void Collect(engine::Collider& collector) override;
};

class fuel_item : public Pickup {
 public:
  // How high over the ground the spawners put things.
  static constexpr float verticalOffset = 0.8f;

  std::string ToString() const { return engine::Format("[fuel_item: {0}]", useCount); }

 private:
  void OnFrame() override;
  void Collect(engine::Collider& collector) override;
};
