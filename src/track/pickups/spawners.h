#pragma once

#include "engine/content/template.h"
#include "engine/physics/physics.h"
#include "engine/scene/component.h"

class fuel_item;

// Lays things along the ground when the level is created, ever farther apart, until it first finds no ground.
class PickupSpawner : public engine::Component {
 public:
  static void Describe(engine::Schema<PickupSpawner>& schema);

  bool IsValidSetup() const { return distanceIncrease >= 5 && firstDistance >= 10; }
  virtual std::optional<engine::RayHit> FindGround(float x) const = 0;

 protected:
  // Their points are raised to where a pickup goes.
  std::vector<engine::RayHit> FindLocations() const;
  std::optional<engine::RayHit> CastFromSky(float x, float length) const;

 private:
  void OnLoaded() override;

  engine::LayerMask groundMask;
  float firstDistance = 400;
  float distanceIncrease = 25;
};

class CoinSpawner : public PickupSpawner {
 public:
  struct Item {
    static void Describe(engine::Schema<Item>& schema);

    engine::Ref<engine::Template> pattern;
    float chance = 1;
  };

  static inline engine::Ref<CoinSpawner> Instance;

  static void Describe(engine::Schema<CoinSpawner>& schema);

  std::optional<engine::RayHit> FindGround(float x) const override { return CastFromSky(x, 1000); }
  // The patterns, from left to right.
  const std::vector<engine::Ref<engine::Object>>& CoinItems() const { return coinItems; }

 private:
  void OnCreate() override;

  std::vector<Item> coinPatterns;
  std::vector<engine::Ref<engine::Object>> coinItems;
};

class FuelSpawner : public PickupSpawner {
 public:
  static inline engine::Ref<FuelSpawner> Instance;

  static void Describe(engine::Schema<FuelSpawner>& schema);

  std::optional<engine::RayHit> FindGround(float x) const override;
  // The cans from left to right, collected ones too.
  const std::vector<engine::Ref<fuel_item>>& FuelItems() const { return fuelItems; }

 private:
  void OnCreate() override;

  engine::Ref<engine::Template> fuelTemplate;
  std::vector<engine::Ref<fuel_item>> fuelItems;
};
