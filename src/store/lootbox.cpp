/*
 * Keeps a box's stock and last opening in the preferences under keys built from its id, and rolls
 * its loot groups into a product.
 */
#include "store/lootbox.h"

#include "engine/content/schema.h"
#include "engine/core/random.h"
#include "engine/storage/prefs.h"
#include "shell/game_controller.h"

using engine::Prefs;

ENGINE_ASSET(Lootbox);

void Lootbox::RandomPairGroup::Describe(engine::Schema<RandomPairGroup>& schema) {
  schema.Field("candidates", &RandomPairGroup::candidates);
}

ItemAmount Lootbox::RandomPairGroup::GetRandom() const { return engine::Random::Pick(candidates); }

void Lootbox::Describe(engine::Schema<Lootbox>& schema) {
  schema.Field("id", &Lootbox::id)
      .Field("closedSprite", &Lootbox::closedSprite)
      .Field("openedSprite", &Lootbox::openedSprite)
      .Optional("purchaseAmount", &Lootbox::purchaseAmount)
      .Optional("cooldown", &Lootbox::cooldown)
      .Field("description", &Lootbox::description)
      .Field("inappItem", &Lootbox::inappItem)
      .Field("loot", &Lootbox::loot);
}

const std::vector<engine::Ref<Lootbox>>& Lootbox::All() { return Catalogue<Lootbox>("Lootboxes"); }

bool Lootbox::CanHold(::InappItem item) {
  using enum ::InappItem;
  // Relies on the enum's numbers: 9 to 20 takes in the helmet and the boosters, but not cars,
  // boxes or GEM0 to GEM15.
  return item == GOLD || item == COIN || (item >= GEM && item <= OWNEDCARGEM);
}

int Lootbox::Amount() const { return Prefs::GetInt(id + "Amount"); }
void Lootbox::SetAmount(int amount) { Prefs::SetInt(id + "Amount", amount); }

engine::Date Lootbox::LastReset() const { return Prefs::GetDate(id + "_reset").value_or(engine::Date(0)); }

void Lootbox::SetLastReset(engine::Date date) { Prefs::SetDate(id + "_reset", date); }

// Opened at 12:00:00 with the default cooldown of 29:59, a box has 19:59 left at 12:10:00. The
// floor matters because CanOpen tests for exactly zero, which a negative rest would fail.
engine::Duration Lootbox::CooldownLeft() const {
  return std::max(LastReset() + cooldown - game_controller::ServerTime(), engine::Duration());
}

void Lootbox::OnLootboxOpened() { SetLastReset(game_controller::ServerTime()); }

// One entry for each group, in order. Another call may roll other items, so keep the result.
SKUDescriptor Lootbox::ToSKUDescriptor() const {
  std::vector<ItemAmount> items;
  for (const RandomPairGroup& group : loot) items.push_back(group.GetRandom());
  return SKUDescriptor(id, /*removeAfterPurchase=*/false, /*isStoreItem=*/true, description, items);
}
