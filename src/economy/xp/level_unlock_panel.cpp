/*
 * Fills the map popup in one of two forms and passes the player's choice on to map_data.
 * ShowUnlocked and ShowLocked both go through Present, which keeps a copy of the entry; Buy and
 * BuyBar later act on that copy. One of them must therefore have run before a purchase button is
 * pressed.
 */
#include "economy/xp/level_unlock_panel.h"

#include "engine/content/schema.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "server/analytics.h"
#include "track/level.h"

ENGINE_COMPONENT(LevelUnlockPanel);

void LevelUnlockPanel::Describe(engine::Schema<LevelUnlockPanel>& schema) {
  schema.Field("barButton", &LevelUnlockPanel::barButton)
      .Field("okButton", &LevelUnlockPanel::okButton)
      .Field("buyCoinButtonText", &LevelUnlockPanel::buyCoinButtonText)
      .Field("buyBarButtonText", &LevelUnlockPanel::buyBarButtonText)
      .Field("lockedPanel", &LevelUnlockPanel::lockedPanel)
      .Field("unlockedPanel", &LevelUnlockPanel::unlockedPanel)
      .Field("message", &LevelUnlockPanel::message)
      .Field("mapName", &LevelUnlockPanel::mapName)
      .Field("mapPreview", &LevelUnlockPanel::mapPreview)
      .Action("Buy", &LevelUnlockPanel::Buy)
      .Action("BuyBar", &LevelUnlockPanel::BuyBar)
      .Action("Close", &LevelUnlockPanel::Close);
}

void LevelUnlockPanel::Present(const map_data_item& entry, bool forCoins) {
  // The copy keeps the buttons working on the map that was shown, whatever happens to the caller's
  // entry.
  map = entry;
  Analytics::Log(engine::Format("level{0}_click", map.level->Index()));
  mapName->SetText(map.level->DisplayName());
  mapPreview->SetSprite(map.level->Preview());
  // The two halves exclude each other, so a reused popup never shows both.
  unlockedPanel->SetActive(forCoins);
  lockedPanel->SetActive(!forCoins);
}

void LevelUnlockPanel::ShowUnlocked(const map_data_item& entry) {
  Present(entry, true);
  buyCoinButtonText->SetText(std::to_string(map.coinPrice));
  message->SetText("Unlock now!");
}

void LevelUnlockPanel::ShowLocked(const map_data_item& entry) {
  Present(entry, false);
  // A bar price of zero means the map can't be bought early. With level 5 and no bar price the
  // text reads "Reach Level 5 to unlock this map!", and the OK button replaces the purchase
  // button.
  const bool forSale = map.barPrice > 0;
  message->SetText(engine::Format(
      forSale ? "Wait until reach XP Level {0} or\n\nUnlock for golds now!" : "Reach Level {0} to unlock this map!",
      map.minLevelToPlay));
  buyBarButtonText->SetText(std::to_string(map.barPrice));
  barButton->SetActive(forSale);
  okButton->SetActive(!forSale);
}

void LevelUnlockPanel::Buy() {
  map_data::Instance->BuyMap(map);
  Close();
}

void LevelUnlockPanel::BuyBar() {
  map_data::Instance->BuyMapWithBars(map);
  Close();
}
