/*
 * Shows one gift, nitro or gem, and holds it as pending until the player takes it. Both Show
 * methods go through Offer, which records the item and its amount, and Collect pays out exactly
 * that; Close alone gives nothing.
 */
#include "race/result/game_over_gift_popup.h"

#include "economy/items/gem.h"
#include "engine/content/schema.h"
#include "engine/core/random.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "race/game_manager.h"
#include "shell/audio/sound_manager.h"
#include "vehicle/skills/skills.h"

ENGINE_COMPONENT(GameOverGiftPopup);

void GameOverGiftPopup::Describe(engine::Schema<GameOverGiftPopup>& schema) {
  schema.Field("nitroGO", &GameOverGiftPopup::nitroGO)
      .Field("nitroAmountText", &GameOverGiftPopup::nitroAmountText)
      .Field("gemGO", &GameOverGiftPopup::gemGO)
      .Field("gemAmountText", &GameOverGiftPopup::gemAmountText)
      .Field("gemIconImage", &GameOverGiftPopup::gemIconImage)
      .Action("ShowNitro", &GameOverGiftPopup::ShowNitro)
      .Action("ShowRandomGem", &GameOverGiftPopup::ShowRandomGem)
      .Action("Collect", &GameOverGiftPopup::Collect)
      .Action("Close", &GameOverGiftPopup::Close);
}

void GameOverGiftPopup::ShowNitro() {
  Offer(engine::Assets::Load<TradeableObject>("Boosters/Nitro Booster"), nitroGiftAmount, nitroGO, *nitroAmountText);
}

void GameOverGiftPopup::ShowRandomGem() {
  const auto gems = engine::Assets::LoadAll<Gem>("Gems");
  Offer(engine::Random::Pick(gems), gemGiftAmount, gemGO, *gemAmountText);
  // Offer has just set pendingObject to the picked gem, so this line has to follow it.
  gemIconImage->SetSprite(pendingObject->Sprite());
}

void GameOverGiftPopup::MaybeShowRandomGem() {
  // The multiplier counts in hundredths: 5 gives a chance of 0.05.
  const float chance = 0.01f * Brenwick::Skills::GemRewardSkill::Load()->GemChanceMultiplier();
  if (!IsShowing() && GameManager::Chance(chance)) ShowRandomGem();
}

void GameOverGiftPopup::Offer(engine::Ref<TradeableObject> item, int amount, const engine::Ref<engine::Object>& group,
                              engine::Text& label) {
  pendingObject = std::move(item);
  pendingAmount = amount;
  label.SetText(engine::Format("x{}", amount));
  // Both groups are set each time, so a popup reused for the other kind of gift doesn't keep the
  // earlier group on.
  for (const auto& each : {nitroGO, gemGO}) each->SetActive(each == group);
  Owner().SetActive(true);
}

void GameOverGiftPopup::Collect() {
  // Added to the amount held now, not to the one at the time of the offer; the sum saturates
  // instead of overflowing.
  pendingObject->SetAmount(engine::SaturatingAdd(pendingObject->Amount(), pendingAmount));
  SoundManager::play_scale(SoundManager::Instance->upgrade, 1);
  Close();
}
