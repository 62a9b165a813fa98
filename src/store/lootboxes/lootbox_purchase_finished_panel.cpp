/*
 * Pays out a rolled box and then plays its opening. Open adds the items to the player's stock and
 * starts Reveal, which opens the chest, creates the posters and shows them in turn. Close sends
 * the coins and gold flying to their counters and switches the panel off, upon which OnDisable
 * clears away posters and effects.
 */
#include "store/lootboxes/lootbox_purchase_finished_panel.h"

#include "economy/counters/effect_earning.h"
#include "engine/content/schema.h"
#include "engine/content/template.h"
#include "engine/scene/tween.h"
#include "engine/storage/prefs.h"
#include "engine/ui/image.h"
#include "shell/audio/sound_manager.h"
#include "store/lootbox.h"
#include "store/posters/purchase_item_poster.h"

using engine::RealSeconds;
using engine::Ref;

ENGINE_COMPONENT(LootboxPurchaseFinishedPanel);

void LootboxPurchaseFinishedPanel::Describe(engine::Schema<LootboxPurchaseFinishedPanel>& schema) {
  using Self = LootboxPurchaseFinishedPanel;
  schema.Field("posterTemplate", &Self::posterTemplate)
      .Field("chestFxTemplate", &Self::chestFxTemplate)
      .Field("backgroundFxTemplate", &Self::backgroundFxTemplate)
      .Field("lootboxImage", &Self::lootboxImage)
      .Field("chestFxImage", &Self::chestFxImage)
      .Field("backgroundFxImage", &Self::backgroundFxImage)
      .Field("multiLine1", &Self::multiLine1)
      .Field("multiLine2", &Self::multiLine2)
      .Field("singleLine", &Self::singleLine)
      .Optional("posterSize", &Self::posterSize)
      .Action("Close", &Self::Close);
}

void LootboxPurchaseFinishedPanel::Open(const SKUDescriptor& bundle, const Ref<Lootbox>& lootbox) {
  pendingItems.clear();
  for (const auto [item, amount] : bundle.GetItems()) {
    if (!Lootbox::CanHold(item)) {
      engine::Log::Error("InappItem: {0} is not handled!", ToString(item));
    } else if (const Ref<TradeableObject> asset = TradeableObject::GetTradeableObject(item)) {
      pendingItems.push_back({asset, amount});
    }
  }
  // Granted and saved before the first frame of the show, so closing the panel early costs the
  // player nothing.
  for (const Loot& loot : pendingItems) loot.item->AddAmount(loot.amount);
  engine::Prefs::Save();

  Owner().SetActive(true);
  backgroundFxInstance = PlayEffectIn(*backgroundFxImage, *backgroundFxTemplate);
  chestFxImage->SetEnabled(false);
  lootboxImage->SetSprite(lootbox->ClosedSprite());
  StartRoutine(Reveal(engine::Count(bundle.keys), lootbox));
}

// Holds the box by value, because the routine goes on after Open has returned and a reference
// might not last. After the first frame the posters start to appear at about 0.7 seconds, then
// every 0.4, so the third comes at about 1.5.
engine::Routine LootboxPurchaseFinishedPanel::Reveal(int itemCount, Ref<Lootbox> lootbox) {
  co_await engine::NextFrame();
  co_await RealSeconds(0.1f);
  chestFxInstance = PlayEffectIn(*chestFxImage, *chestFxTemplate);
  co_await RealSeconds(0.1f);
  lootboxImage->SetSprite(lootbox->OpenedSprite());
  // Squashed wide and low, so that the tween makes the open chest spring back to its full size.
  lootboxImage->Owner().SetScale({1.2f, 0.75f});
  engine::Tween::Scale(lootboxImage->Owner(), {1, 1}, 0.7f, engine::Ease::OutElastic);
  // All are made at once, though shown singly, so Close finds either no posters or one for each
  // pending item.
  CreatePosters(itemCount);
  co_await RealSeconds(0.5f);
  for (const auto& poster : posters) {
    poster->Show();
    co_await RealSeconds(0.4f);
  }
}

void LootboxPurchaseFinishedPanel::CreatePosters(int itemCount) {
  constexpr int kMostOnOneLine = 3;
  // Rounded up, so the first line takes the odd one: 5 items split into 3 and 2, 4 into 2 and 2.
  // Up to 3 stay on the single line.
  const int firstLineShare = (itemCount + 1) / 2;
  for (const Loot& loot : pendingItems) {
    const Go& line = itemCount <= kMostOnOneLine               ? singleLine
                     : engine::Count(posters) < firstLineShare ? multiLine1
                                                               : multiLine2;
    posters.push_back(posterTemplate->Instantiate(line)->Get<PurchaseItemPoster>());
    posters.back()->Initialize(posterSize, loot.item, loot.amount);
  }
}

void LootboxPurchaseFinishedPanel::Close() {
  SoundManager::upgrade_sound();
  // Only for show, as the amount was added in Open. A currency that the box did not hold is passed
  // over.
  const auto fly = [this](InappItem currency, effect_earning::TYPE type) {
    const auto found =
        std::ranges::find(pendingItems, currency, [](const Loot& loot) { return loot.item->InappItem(); });
    if (found == pendingItems.end()) return;
    // Closed before there are posters, the counters still have to catch up.
    engine::Object& start = posters.empty() ? lootboxImage->Owner() : posters[found - pendingItems.begin()]->Owner();
    effect_earning::spawn_to_counter(type, &start, found->amount);
  };
  fly(InappItem::COIN, effect_earning::TYPE::COIN);
  fly(InappItem::GOLD, effect_earning::TYPE::GOLD);
  pendingItems.clear();
  // Comes last, since OnDisable destroys the posters from which the effects start.
  Owner().SetActive(false);
}

void LootboxPurchaseFinishedPanel::OnDisable() {
  for (const auto& poster : std::exchange(posters, {})) {
    if (poster) poster->Owner().Destroy();
  }
  // The chest's effect is still empty if the panel closes before Reveal gets to it.
  for (const Go& effect : {chestFxInstance, backgroundFxInstance}) {
    if (effect) effect->Destroy();
  }
}
