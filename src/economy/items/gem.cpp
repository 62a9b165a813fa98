/*
 * Binds the authored fields of a gem and keeps the amount held in the preferences under a key made
 * from gemID.
 */
#include "economy/items/gem.h"

#include "economy/items/car.h"
#include "engine/content/schema.h"
#include "engine/storage/prefs.h"

ENGINE_ASSET(Gem);

void Gem::Describe(engine::Schema<Gem>& schema) {
  schema.Field("gemID", &Gem::gemID)
      .Field("sprite", &Gem::sprite)
      .Optional("defaultAmount", &Gem::defaultAmount)
      .Field("inappItem", &Gem::inappItem)
      .Field("car", &Gem::car);
}

const std::vector<engine::Ref<Gem>>& Gem::All() { return Catalogue<Gem>("Gems"); }

engine::Ref<engine::Sprite> Gem::DefaultSprite() { return engine::Assets::Load<engine::Sprite>("Defaults/RandomGem"); }

// The authored amount counts until one is stored. With a default of 3, a first AddAmount(2) reads
// 3 and stores 5.
int Gem::Amount() const { return engine::Prefs::GetInt(Key(), defaultAmount); }
void Gem::SetAmount(int amount) { engine::Prefs::SetInt(Key(), amount); }
