/*
 * Fills a popup with the candidates of a box, one line for each loot group and one or more cells
 * for each candidate. Open sets up the lines and shows the popup; disabling it destroys the cells,
 * so it has to be closed before it is opened for another box.
 */
#include "store/lootboxes/lootbox_info_popup.h"

#include "economy/items/gem.h"
#include "engine/content/schema.h"
#include "engine/content/template.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "store/lootbox.h"
#include "store/posters/purchase_item_poster.h"
#include "vehicle/boosters/booster.h"

ENGINE_COMPONENT(LootboxInfoPoster);
ENGINE_COMPONENT(LootboxInfoPopup);

void LootboxInfoPoster::Describe(engine::Schema<LootboxInfoPoster>& schema) {
  schema.Field("itemImage", &LootboxInfoPoster::itemImage).Field("itemText", &LootboxInfoPoster::itemText);
}

void LootboxInfoPoster::Initialize(engine::Ref<engine::Sprite> picture, int amount) {
  itemImage->SetSprite(std::move(picture));
  itemText->SetText(LootAmountText(amount));
}

void LootboxInfoPoster::Initialize(const ITradeable& item, int amount) { Initialize(item.Sprite(), amount); }

void LootboxInfoPopup::Describe(engine::Schema<LootboxInfoPopup>& schema) {
  using Self = LootboxInfoPopup;
  schema.Field("lines", &Self::lines)
      .Field("cellTemplate", &Self::cellTemplate)
      .Field("lootboxImage", &Self::lootboxImage)
      .Field("verticalLine", &Self::verticalLine)
      .Field("lineHeight3", &Self::lineHeight3)
      .Field("lineHeight4", &Self::lineHeight4)
      .Field("lineHeight5", &Self::lineHeight5)
      .Field("lootBox_panel", &Self::lootBox_panel)
      .Field("lootBox_Sprite", &Self::lootBox_Sprite);
}

void LootboxInfoPopup::Open(const Lootbox& lootbox) {
  const int groups = engine::Count(lootbox.Loot());
  lootboxImage->SetSprite(lootbox.ClosedSprite());
  // Any number of groups other than 3 or 4 takes the height for five.
  verticalLine->SetSize({verticalLine->Size().x, groups == 3 ? lineHeight3 : groups == 4 ? lineHeight4 : lineHeight5});
  for (int i = 0; i < engine::Count(lines); ++i) {
    lines[i]->Parent()->SetActive(i < groups);
    if (i >= groups) continue;
    for (const ItemAmount candidate : lootbox.Loot()[i].candidates) AddCells(lines[i], candidate);
  }
  PlaceFor(lootbox.AssetName());
  Owner().SetActive(true);
}

// A general item stands for several things: BOOSTER adds a cell for every booster, UPGRADEBOOSTER
// only for those of that kind.
void LootboxInfoPopup::AddCells(const Go& line, ItemAmount candidate) {
  using namespace Brenwick::Boosters;
  using enum InappItem;
  const InappItem item = candidate.item;
  if (!Lootbox::CanHold(item)) {
    engine::Log::Error("InappItem: {0} is not handled!", ToString(item));
  } else if (item == GEM || item == OWNEDCARGEM) {
    AddCell(line).Initialize(Gem::DefaultSprite());
  } else if (item == BOOSTER || item == UPGRADEBOOSTER) {
    for (const auto& booster : Booster::All()) {
      if (item == BOOSTER || booster.As<UpgradeBooster>()) AddCell(line).Initialize(*booster);
    }
  } else {
    // Only money shows its amount: 500 GOLD passes 500, while 2 of NITROBOOSTER pass 0.
    const bool isMoney = item == GOLD || item == COIN;
    AddCell(line).Initialize(*TradeableObject::GetTradeableObject(item), isMoney ? candidate.amount : 0);
  }
}

LootboxInfoPoster& LootboxInfoPopup::AddCell(const Go& line) {
  // The result refers to the component, not to the list's element, so it stays valid when the list
  // grows.
  return *posters.emplace_back(cellTemplate->Instantiate(line))->Get<LootboxInfoPoster>();
}

// Goes by the asset's name, not the box's id. Bronze and silver share a layout, and under any
// other name both parts stay where they were last put.
void LootboxInfoPopup::PlaceFor(std::string_view boxName) {
  const bool isGold = boxName == "Gold Lootbox";
  if (!isGold && boxName != "Bronze Lootbox" && boxName != "Silver Lootbox") return;
  lootBox_Sprite->SetLocalPosition({isGold ? -210.0f : -450.0f, 0});
  lootBox_panel->SetLocalPosition({isGold ? 470.0f : 224.0f, 0});
}

void LootboxInfoPopup::OnDisable() {
  // The list is emptied before anything is destroyed, and a poster that is already gone is
  // skipped.
  for (const Go& poster : std::exchange(posters, {})) {
    if (poster) poster->Destroy();
  }
}
