/*
 * Fills an entry of the map list from a map_data_item and hands its presses back to map_data. Show
 * takes one of two ways: an unlocked map gets its stars and best distance, a locked one its price.
 * The price in turn has two forms, coins or gold, chosen by IsReadyToUnlock.
 */
#include "shell/map_list/map_button.h"

#include "economy/wallet/money_handler.h"
#include "engine/content/schema.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "race/game_manager.h"
#include "shell/map_list/map_data.h"
#include "track/level.h"

ENGINE_COMPONENT(MapButton);
ENGINE_COMPONENT(map_item_GUI);

void MapButton::Describe(engine::Schema<MapButton>& schema) {
  schema.Field("mapNameText", &MapButton::mapNameText)
      .Optional("thumbnailFrame", &MapButton::thumbnailFrame)
      .Field("unlockedObject", &MapButton::unlockedObject)
      .Field("newObject", &MapButton::newObject)
      .Field("activeStars", &MapButton::activeStars)
      .Field("inactiveStars", &MapButton::inactiveStars)
      .Field("bestDistanceText", &MapButton::bestDistanceText)
      .Field("carParent", &MapButton::carParent)
      .Field("lockedObject", &MapButton::lockedObject)
      .Field("lockTransform", &MapButton::lockTransform)
      .Field("lockDefaultPosition", &MapButton::lockDefaultPosition)
      .Field("lockOffsetPosition", &MapButton::lockOffsetPosition)
      .Field("xpPriceObject", &MapButton::xpPriceObject)
      .Field("xpPriceText", &MapButton::xpPriceText)
      .Field("coinPriceButton", &MapButton::coinPriceButton)
      .Field("coinPriceText", &MapButton::coinPriceText)
      .Field("goldPriceButton", &MapButton::goldPriceButton)
      .Field("goldPriceText", &MapButton::goldPriceText)
      .Action("OnClick", &MapButton::OnClick);
}

void MapButton::OnClick() { map_data::Instance->ChooseItem(index); }

void MapButton::Show(const map_data_item& map) {
  // Stored before ShowProgress, which reads it instead of the map. OnClick passes it to ChooseItem
  // as a position in list_data, so a level's Index() has to equal its place in that list.
  index = map.level->Index();
  mapNameText->SetText(map.level->DisplayName());
  unlockedObject->SetActive(map.IsUnlocked());
  lockedObject->SetActive(!map.IsUnlocked());
  newObject->SetActive(map.ShouldShowUnlockMessage());
  map.IsUnlocked() ? ShowProgress() : ShowPrice(map);
}

void MapButton::ShowProgress() {
  const int stars = GameManager::GetLevelStars(index);
  // The two lists are pairs, one of each shown per place. With three places and two stars, active
  // 0 and 1 and inactive 2 are on.
  for (int i = 0; i < engine::Count(activeStars); ++i) {
    activeStars[i]->SetActive(i < stars);
    engine::At(inactiveStars, i)->SetActive(i >= stars);
  }
  bestDistanceText->SetText(engine::Format("Best: {0}m", map_data::GetBestDistance(index)));
}

void MapButton::ShowPrice(const map_data_item& map) {
  // Show calls this for locked maps only, so false here means that the XP level is too low. For a
  // map of level 5, a player at 4 sees the level note, the gold button and the lock at its offset;
  // at 5 the coin button appears and the lock returns to its default position.
  const bool forCoins = map.IsReadyToUnlock();
  xpPriceObject->SetActive(!forCoins);
  xpPriceText->SetText(engine::Format("XP Level {0}", map.minLevelToPlay));
  lockTransform->SetAnchoredPosition(forCoins ? lockDefaultPosition : lockOffsetPosition);
  coinPriceButton->SetActive(forCoins);
  goldPriceButton->SetActive(!forCoins);
  coinPriceText->SetText(MoneyHandler::FormatMoney(map.coinPrice));
  goldPriceText->SetText(MoneyHandler::FormatMoney(map.barPrice));
}

// Looked up at each call; no reference is kept.
engine::Ref<engine::Button> map_item_GUI::btn() const { return Get<engine::Button>(); }
