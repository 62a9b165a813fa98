/*
 * Offers one gift at a time and grants it when the player collects it. ShowNitro and ShowRandomGem
 * choose the gift and pass it to Offer, which remembers it, shows the matching group and opens the
 * popup. Collect adds the remembered amount to the item and closes; Close forgets the gift.
 */
#include "economy/popups/game_over_gift_popup.h"

#include "economy/items/gem.h"
#include "engine/content/schema.h"
#include "engine/core/random.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "shell/audio/sound_manager.h"

ENGINE_COMPONENT(GameOverGiftPopup);

void GameOverGiftPopup::Describe(engine::Schema<GameOverGiftPopup>& schema) {
  schema.Field("nitroGO", &GameOverGiftPopup::nitroGO)
      .Field("nitroAmountText", &GameOverGiftPopup::nitroAmountText)
      .Field("gemGO", &GameOverGiftPopup::gemGO)
      .Field("gemAmountText", &GameOverGiftPopup::gemAmountText)
      .Field("gemIconImage", &GameOverGiftPopup::gemIconImage)
      .Action("ShowNitro", &GameOverGiftPopup::ShowNitro)
      .Action("Collect", &GameOverGiftPopup::Collect)
      .Action("Close", &GameOverGiftPopup::Close);
}

void GameOverGiftPopup::ShowNitro() {
  Offer(engine::Assets::Load<TradeableObject>("Boosters/Nitro Booster"), nitroGiftAmount, *nitroGO, *nitroAmountText);
}

void GameOverGiftPopup::ShowRandomGem() {
  // The same drawn gem supplies the picture and the pending gift, so the player gets the one that
  // was shown.
  const engine::Ref<Gem> gem = engine::Random::Pick(Gem::All());
  gemIconImage->SetSprite(gem->Sprite());
  Offer(gem, gemGiftAmount, *gemGO, *gemAmountText);
}

void GameOverGiftPopup::Offer(engine::Ref<TradeableObject> gift, int amount, engine::Object& group,
                              engine::Text& amountText) {
  pendingObject = std::move(gift);
  pendingAmount = amount;
  amountText.SetText(engine::Format("x{}", amount));
  // group must be one of the two objects, since comparing addresses is what turns one on and the
  // other off.
  nitroGO->SetActive(nitroGO == &group);
  gemGO->SetActive(gemGO == &group);
  Owner().SetActive(true);
}

void GameOverGiftPopup::Collect() {
  // Close empties pendingObject, so a second press grants nothing.
  if (pendingObject) pendingObject->AddAmount(pendingAmount);
  SoundManager::upgrade_sound();
  Close();
}

void GameOverGiftPopup::Close() {
  pendingObject = nullptr;
  Owner().SetActive(false);
}
