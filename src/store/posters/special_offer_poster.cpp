/*
 * Fills the posters for items and for cars. The item overload works out a picture and two texts
 * and hands them to the plain overload, which sets them. The car poster instead builds a thumbnail
 * from the car's prefab and dresses it in a paint and a wheel.
 */
#include "store/posters/special_offer_poster.h"

#include "economy/items/currencies.h"
#include "economy/skins/customization.h"
#include "economy/skins/customizer.h"
#include "engine/content/schema.h"
#include "engine/content/template.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "vehicle/boosters/booster.h"

ENGINE_COMPONENT(SpecialOfferPoster);
ENGINE_COMPONENT(SpecialOfferCarPoster);

void SpecialOfferPoster::Describe(engine::Schema<SpecialOfferPoster>& schema) {
  schema.Field("itemIcon", &SpecialOfferPoster::itemIcon)
      .Field("amountText", &SpecialOfferPoster::amountText)
      .Optional("additionalText", &SpecialOfferPoster::additionalText);
}

void SpecialOfferPoster::Initialize(engine::Ref<engine::Sprite> picture, std::string amount, std::string additional) {
  itemIcon->SetSprite(std::move(picture));
  amountText->SetText(std::move(amount));
  // A template may leave this label out.
  if (additionalText) additionalText->SetText(std::move(additional));
}

// The type of the item decides the picture and the extra text. An upgrade booster with an increase
// of 2 reads "+2". Other items pass an empty text, which clears what an earlier call left.
void SpecialOfferPoster::Initialize(const ITradeable& item, int amount) {
  const auto* gold = dynamic_cast<const CurrencyGold*>(&item);
  const auto* booster = dynamic_cast<const Brenwick::Boosters::UpgradeBooster*>(&item);
  Initialize(gold ? gold->MultipleItemSprite() : item.Sprite(), "x" + MoneyHandler::FormatMoney(amount),
             booster ? engine::Format("+{0}", booster->Increase()) : "");
}

void SpecialOfferCarPoster::Describe(engine::Schema<SpecialOfferCarPoster>& schema) {
  schema.Field("carParent", &SpecialOfferCarPoster::carParent)
      .Field("carText", &SpecialOfferCarPoster::carText)
      .Optional("carLocalOffset", &SpecialOfferCarPoster::carLocalOffset)
      .Optional("carLocalScale", &SpecialOfferCarPoster::carLocalScale);
}

void SpecialOfferCarPoster::Initialize(int car, int paint, int wheel, std::string caption) {
  const CarData& row = engine::At(Customization::Cars(), car);
  // A poster can be filled again, and without this the old car would stay beside the new one.
  if (thumbnail) thumbnail->Destroy();
  thumbnail = engine::Instantiate(engine::Format("wenz/prefab/racing/thumbnails/Car{}", car), carParent);
  // The offset is added to the prefab's own position. Each call starts from a fresh copy, so
  // offsets don't add up.
  thumbnail->SetLocalPosition(thumbnail->LocalPosition() + carLocalOffset);
  thumbnail->SetScale(carLocalScale);
  // Each -1 is resolved by itself: paint 3 with wheel -1 gives paint 3 on the car's default
  // wheels.
  thumbnail->Get<Customizer>()->Initialize(car, paint == -1 ? row.defaultPaintID : paint,
                                           wheel == -1 ? row.defaultWheelID : wheel);
  carText->SetText(std::move(caption));
}
