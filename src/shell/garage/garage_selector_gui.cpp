/*
 * Answers what the garage needs to know about a car: whether it is owned, in which currency it is
 * sold and which upgrade tables it has. Ownership and XP level are read afresh from the
 * preferences and MoneyHandler on every call, so a purchase counts at the very next question.
 * While enabled, the component also redraws the price tags when coins or XP change.
 */
#include "shell/garage/garage_selector_gui.h"

#include "economy/items/car.h"
#include "economy/items/gem.h"
#include "economy/upgrades/upgrade_data.h"
#include "economy/wallet/money_handler.h"
#include "engine/content/schema.h"
#include "engine/storage/prefs.h"
#include "server/analytics.h"
#include "shell/garage/garage_car.h"
#include "shell/garage/garage_widgets.h"

using Item = garage_selector_GUI::Item;

ENGINE_COMPONENT(garage_selector_GUI);

void Item::Describe(engine::Schema<Item>& schema) {
  schema.Field("coinPrice", &Item::coinPrice)
      .Field("barPrice", &Item::barPrice)
      .Field("levelRequired", &Item::levelRequired)
      .Field("priceTag", &Item::priceTag)
      .Field("garageCar", &Item::garageCar)
      .Field("engineUpgrades", &Item::engineUpgrades)
      .Field("suspensionUpgrades", &Item::suspensionUpgrades)
      .Field("controlUpgrades", &Item::controlUpgrades)
      .Field("turboUpgrades", &Item::turboUpgrades)
      .Field("fuelUpgrades", &Item::fuelUpgrades)
      .Field("upgradeGem", &Item::upgradeGem);
}

int Item::IngameIndex() const { return garageCar->ingameIndex; }
bool Item::IsLocked() const { return engine::Prefs::GetInt(Car::OwnershipKey(IngameIndex())) == 0; }
bool Item::ShowCoinPrice() const { return MoneyHandler::XPLevel() >= levelRequired; }
void Item::ShowPriceOn(PriceTag& tag) const { tag.Init(levelRequired, coinPrice, barPrice, ShowCoinPrice()); }

engine::Ref<UpgradeData> Item::Upgrades(UpgradeIdentifier line) const {
  // The line's number picks a table by position, so this order has to match LineIndex.
  const std::array tables{engineUpgrades, suspensionUpgrades, controlUpgrades, turboUpgrades, fuelUpgrades};
  return engine::At(tables, LineIndex(line));
}

void garage_selector_GUI::Describe(engine::Schema<garage_selector_GUI>& schema) {
  schema.Field("item", &garage_selector_GUI::item);
}

engine::Ref<garage_selector_GUI> garage_selector_GUI::Instance() {
  static engine::Ref<garage_selector_GUI> found;
  // The result is kept between calls, and the search is repeated only while the reference is
  // empty.
  if (!found) found = engine::Object::FindComponent<garage_selector_GUI>(engine::Include::Inactive);
  return found;
}

void garage_selector_GUI::OnEnable() {
  Analytics::Log("garage");
  // Changes made while this was disabled reached no handler, so the tags are redrawn once here.
  // The 0 is a filler, as UpdateTags ignores its argument.
  UpdateTags(0);
  MoneyHandler::OnCoinsChanged.Add(this, &garage_selector_GUI::UpdateTags);
  MoneyHandler::OnXPChanged.Add(this, &garage_selector_GUI::UpdateTags);
}

void garage_selector_GUI::OnDisable() {
  MoneyHandler::OnCoinsChanged.RemoveAll(this);
  MoneyHandler::OnXPChanged.RemoveAll(this);
}

void garage_selector_GUI::LoadItemInfo() {
  // index_temp is not in the schema and starts at 0 in each row. The confirm panel passes it on as
  // the car to buy, so it has to be set before a purchase.
  for (int index = 0; index < CarCount(); ++index) item[index].index_temp = index;
}

const Item* garage_selector_GUI::GetCarWithIngameIndex(int index) const {
  // The returned pointer leads into the vector and is invalid once item reallocates. If two rows
  // share an index, the first one wins.
  const auto found = std::ranges::find(item, index, &Item::IngameIndex);
  return found == item.end() ? nullptr : &*found;
}

const Item* garage_selector_GUI::GetCarWithGarageIndex(int index) const {
  // Compares the index stored in the row's GarageCar, not the row's position, which is what
  // GetCarWithItemIndex takes.
  const auto found = std::ranges::find(item, index, [](const Item& row) { return row.garageCar->garageIndex; });
  return found == item.end() ? nullptr : &*found;
}

void garage_selector_GUI::UpdateTags(int) {
  for (const Item& row : item) row.UpdatePriceTag();
}
