#pragma once

#include "engine/scene/component.h"

namespace engine {
class Image;
class SpriteRenderer;
}  // namespace engine

// Puts a paint on a car's body parts and a wheel on its wheels, and remembers which, as they were asked for.
template <class Part>
class SkinPainter : public engine::Component {
 public:
  static void Describe(engine::Schema<SkinPainter>& schema);

  void Initialize(int car, int paint, int wheel);
  // A car that this game lacks leaves the bodies as they are.
  void ChangePaint(int car, int paint);
  void ChangeWheels(int wheel);

  int GetCar() const { return carIndex; }
  int GetPaint() const { return paintIndex; }
  int GetWheel() const { return wheelIndex; }

  // Fills a list that content left empty with the objects below that have the usual names.
  void AutoSetup();

 private:
  void OnLoaded() override { AutoSetup(); }

  std::vector<engine::Ref<Part>> bodies;
  std::vector<engine::Ref<Part>> wheels;
  int carIndex = 0;
  int paintIndex = 0;
  int wheelIndex = 0;
};

// For a car in the interface. Its parts are named "VehicleBody" and "VehicleWheel".
class Customizer : public SkinPainter<engine::Image> {};

// For a car in the world. Its parts are named "VehicleSprite", and "Drive_Wheel", "Wheel_1" or "Wheel_Ignore".
class SpriteRendererCustomizer : public SkinPainter<engine::SpriteRenderer> {};
