#pragma once

#include "engine/scene/component.h"

namespace wire {
struct ChampionshipObject;
}

// Holds one car's thumbnail. Each way to show one replaces the last; what this game lacks leaves the place empty.
class CarPicture : public engine::Component {
 public:
  static void Describe(engine::Schema<CarPicture>& schema);

  void Show(int car, int paint, int wheel);
  // The car of the current race, as it is dressed.
  void ShowSelected();
  // The car of a run from the server, dressed as in its recording. False when that cannot be shown.
  bool ShowRun(const wire::ChampionshipObject& run);
  void Clear();

 private:
  void OnEnable() override;

  engine::Vec2 carOffset{0, -40};
  float carSize = 0.4f;
  // Shows the selected car by itself.
  bool selected = false;

  engine::Ref<engine::Object> thumbnail;
};
