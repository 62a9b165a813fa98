#pragma once

#include <string>
#include <vector>

#include "engine/content/assets.h"
#include "engine/core/color.h"
#include "engine/render/sprite.h"

// Every car has one of the first three; the last two are for the car rules of challenges.
enum class CarTier { Base = 0, Mid = 1, God = 2, Any = 3, Fix = 4 };

// One car and its paints.
struct CarData {
  struct PaintAndColor {
    static void Describe(engine::Schema<PaintAndColor>& schema);

    engine::Ref<engine::Sprite> paint;
    engine::Color color;
    int coinPrice = 200000;
    bool isSpecial = false;
  };

  static void Describe(engine::Schema<CarData>& schema);

  // The car's key in the save file.
  std::string carName;
  std::string displayName;
  CarTier tier = CarTier::Base;
  int defaultPaintID = 0;
  int defaultWheelID = 0;
  float previewScale = 1;
  std::vector<PaintAndColor> bodies;
};

// A wheel that any car can wear.
struct WheelData {
  static void Describe(engine::Schema<WheelData>& schema);

  engine::Ref<engine::Sprite> wheel;
  int coinPrice = 80000;
};

// All paints and wheels. The game reads it through Customization::Cars and Customization::Wheels.
class SkinTable : public engine::Asset {
 public:
  static void Describe(engine::Schema<SkinTable>& schema);
  static const SkinTable& Get();

  // For authoring: each fills a column of the tables with the stock values. The game runs none of them.
  void MarkSpecialPaints();
  void SetDefaultPaintPrices();
  void SetDefaultWheelPrices();

  // By in-game index.
  std::vector<CarData> cars;
  std::vector<WheelData> wheels;
};
