#pragma once

#include "engine/scene/component.h"

// Multiplies the mass of its object's body, once, at its first frame.
class multi_auto_mass : public engine::Component {
 public:
  static void Describe(engine::Schema<multi_auto_mass>& schema);

 private:
  void OnFirstFrame() override;

  float rate = 2;
};

class double_auto_mass : public multi_auto_mass {
 public:
  static void Describe(engine::Schema<double_auto_mass>&) {}
};
