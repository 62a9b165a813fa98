#pragma once

#include "engine/scene/component.h"
#include "store/sku_descriptor.h"

namespace engine {
class Template;
}

class ITradeable;
class SpecialOfferCarPoster;
class SpecialOfferPoster;

// Grants a paid product and shows what it held. All is saved before the player sees it; closing only ends the
// purchase and sends the money flying to the counters.
class PurchaseFinishedPanel : public engine::Component {
 public:
  static void Describe(engine::Schema<PurchaseFinishedPanel>& schema);

  void Open(const SKUDescriptor& product);
  void Close();

  engine::Ref<SpecialOfferPoster> CreatePoster(const ITradeable& item, int amount);
  // A paint or wheel of -1 is the car's default.
  engine::Ref<SpecialOfferCarPoster> CreatePoster(int car, int paint, int wheel, std::string description);

 private:
  using Go = engine::Ref<engine::Object>;

  // What a product's items say, together, about one car. -1 is none.
  struct CarGrant {
    int index = -1;
    int paint = -1;
    int wheel = -1;
    bool unlock = false;
  };

  void OnDisable() override;

  void Grant(ItemAmount pair, CarGrant& car);
  void GrantGoods(ItemAmount pair);
  void GrantCar(const CarGrant& car);
  static void ShowInGarage(const CarGrant& car);

  Go background, layout;
  engine::Ref<engine::Template> itemPosterTemplate, carPosterTemplate;
  std::vector<float> backgroundItemWidths;

  Go goldGO, coinGO;
  int pendingGold = 0, pendingCoin = 0;
};
