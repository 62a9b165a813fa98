/*
 * Binds the authored fields of a car and keeps its ownership in the preferences under a key made
 * from carID, so two cars must not share an id.
 */
#include "economy/items/car.h"

#include "economy/items/gem.h"
#include "engine/content/schema.h"
#include "engine/content/template.h"
#include "engine/storage/prefs.h"

ENGINE_ASSET(Car);

void Car::Describe(engine::Schema<Car>& schema) {
  schema.Field("carID", &Car::carID)
      .Field("thumbnail", &Car::thumbnail)
      .Field("sprite", &Car::sprite)
      .Field("inappItem", &Car::inappItem)
      .Field("gem", &Car::gem);
}

const std::vector<engine::Ref<Car>>& Car::All() { return Catalogue<Car>("Cars"); }

int Car::Amount() const { return engine::Prefs::GetInt(OwnershipKey(carID)); }
// The clamp makes a repeated grant harmless: AddAmount(1) on an owned car asks for 2 and stores 1.
void Car::SetAmount(int amount) { engine::Prefs::SetInt(OwnershipKey(carID), engine::Clamp(amount, 0, 1)); }
