/*
 * Takes the price of a roll, draws a card that can still rise, runs the highlight to it and raises
 * its skill. The drawn card waits in owed until its level is granted, so a roll that is cut short
 * by closing the screen or losing focus still pays out. Both the normal end and the early one go
 * through FinishRoll, which brings back the price and the buttons.
 */
#include "vehicle/skills/skill_card_screen.h"

#include "economy/wallet/money_handler.h"
#include "economy/wallet/purchase.h"
#include "engine/audio/audio_source.h"
#include "engine/content/schema.h"
#include "engine/content/template.h"
#include "engine/core/random.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "server/analytics.h"
#include "shell/effects/gui_fx.h"
#include "shell/popups/generic_info_popup.h"
#include "vehicle/skills/skill_card.h"

using Brenwick::Skills::Skill;

ENGINE_COMPONENT(SkillCardScreen);

void SkillCardScreen::Describe(engine::Schema<SkillCardScreen>& schema) {
  schema.Inherit<CardRollScreen>().Action("BuySkill", &SkillCardScreen::BuySkill);
}

void SkillCardScreen::OnEnable() {
  Instance = this;
  popup->Close();
  DestroyUpgradeFX();
  UpdatePrice();
  Analytics::Log("skill_screen_open");
}

void SkillCardScreen::OnDisable() {
  FinishRoll();
  DestroyUpgradeFX();
}

void SkillCardScreen::OnFocus(bool focused) {
  // The app may never come back, and the coins are being saved as spent.
  if (!focused) FinishRoll();
}

void SkillCardScreen::UpdatePrice() {
  int currentLevel = 0;
  for (const auto& card : cards) currentLevel += card->skill->Level();
  // The price grows with the sum of all levels, whichever cards hold them: base 100, increment 50
  // and 3 levels in total give 250.
  currentPrice = skillPriceBase + currentLevel * skillPriceIncrement;
  buttonText->SetText(MoneyHandler::FormatMoney(currentPrice));
  // Hiding the button once all cards are at the top keeps Roll from having no candidates to pick
  // from.
  button->SetActive(!std::ranges::all_of(cards, [](const auto& card) { return card->IsAtMaxLevel(); }));
}

void SkillCardScreen::BuySkill() {
  if (!TrySpend(0, currentPrice)) return OpenStoreAt(StoreMenu::ScrollTarget::CoinShop);
  // The flash of the last roll stays up after FinishRoll, so it is cleared here.
  DestroyUpgradeFX();
  roll = StartRoutine(Roll());
  Analytics::Log("skill_button_click");
}

engine::Routine SkillCardScreen::Roll() {
  std::vector<int> candidates;
  for (int i = 0; i < engine::Count(cards); ++i) {
    if (!cards[i]->IsAtMaxLevel()) candidates.push_back(i);
  }
  const int target = engine::Random::Pick(candidates);
  // Set before the waits, so that FinishRoll knows which card to pay if the roll is stopped during
  // them.
  owed = cards[target];
  isRolling = true;
  SetShowBackButton(false);
  button->SetActive(false);

  co_await SkillCard::Roll(cards, target, rollItemsSlow, highlightAudio);
  GrantLevel();
  // Uses the index, because GrantLevel has just emptied owed.
  CreateUpgradeFX(*cards[target]);
  co_await engine::RealSeconds(1);
  FinishRoll();
}

void SkillCardScreen::GrantLevel() {
  // Emptying owed while reading it makes the grant happen once, even though both Roll and
  // FinishRoll ask for it.
  if (const auto card = std::exchange(owed, nullptr)) card->IncreaseSkill();
}

void SkillCardScreen::FinishRoll() {
  // Without a running roll this does nothing, so OnDisable and OnFocus can call it at any time.
  if (!std::exchange(isRolling, false)) return;
  roll.Stop();
  GrantLevel();
  // Comes after the grant, so that a card which has just reached the top rests on its max
  // background. The price below needs the new level as well.
  if (SkillCard::selected) SkillCard::selected->Deselect();
  UpdatePrice();
  SetShowBackButton(true);
}
