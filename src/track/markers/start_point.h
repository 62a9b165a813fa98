#pragma once

#include "engine/content/template.h"
#include "engine/scene/component.h"

// Goes to where the mode starts its race, and creates the selected car there.
class StartPoint : public engine::Component {
 public:
  static void Describe(engine::Schema<StartPoint>& schema);

 private:
  void OnCreate() override;
  void OnFirstFrame() override;

  std::vector<engine::Ref<engine::Template>> cars;
};
