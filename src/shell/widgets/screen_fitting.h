#pragma once

#include "engine/scene/component.h"

// Shrinks its object on a screen that is nearly square.
class ResizeOnNarrowScreen : public engine::Component {
 public:
  static void Describe(engine::Schema<ResizeOnNarrowScreen>& schema);

 private:
  void OnFirstFrame() override;

  float activationRatio = 0.7f;
  float activatedScale = 0.9f;
};

// On a screen wider than 16:9, draws its object in from the sides and widens its canvas's reference to match.
class WidescreenScaler : public engine::Component {
 public:
  static void Describe(engine::Schema<WidescreenScaler>& schema);

 private:
  void OnFirstFrame() override;

  float widescreenThreshold = 1.7777778f;
};
