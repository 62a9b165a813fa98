#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"

namespace engine {
class Group;
class Image;
}  // namespace engine

// One car's picture on the carousel.
class GarageCar : public engine::Component {
 public:
  static void Describe(engine::Schema<GarageCar>& schema);

  int IngameIndex() const { return ingameIndex; }
  void SetLocked() { Show(lockedColor, true); }
  void SetUnlocked() { Show({}, false); }

  int garageIndex = 0;
  int ingameIndex = 0;

 private:
  void Show(engine::Color tint, bool locked);

  std::vector<engine::Ref<engine::Image>> images;
  engine::Color lockedColor;
  engine::Ref<engine::Object> lockedGO;
};

// A place on the carousel. Its car grows towards the middle, where the garage's own price tag takes over from its
// label.
class CarouselSlot : public engine::Component {
 public:
  static void Describe(engine::Schema<CarouselSlot>& schema);

 private:
  void OnAfterFrame() override;

  engine::Ref<engine::Object> stand;
  engine::Ref<engine::Group> label;
  float middleScale = 1;
  float sideScale = 1;
};

// Shows the one of its children that stands for the selected car.
class car_preview : public engine::Component {
  void OnEnable() override;
};
