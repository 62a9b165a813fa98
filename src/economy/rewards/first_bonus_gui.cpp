/*
 * Shows the welcome gift and pays it once. load clones the popup under the share_GUI root,
 * OnCreate fills in the amounts from a MoneyHandler effect, and get_bonus pays that same effect
 * and opens a receipt popup. A flag in Prefs records that the gift was taken.
 */
#include "economy/rewards/first_bonus_gui.h"

#include "economy/wallet/money_handler.h"
#include "engine/content/schema.h"
#include "engine/storage/prefs.h"
#include "engine/ui/text.h"
#include "server/analytics.h"
#include "shell/foundation/resources_controller_v1.h"
#include "shell/home/home_gui.h"
#include "shell/home/home_manager.h"
#include "shell/popups/receive_popup.h"
#include "shell/popups/share_gui.h"

ENGINE_COMPONENT(first_bonus_GUI);

namespace {

constexpr auto kRewardedKey = "is_first_bonus aa";
constexpr auto kRewardName = "FirstLaunch";

}  // namespace

void first_bonus_GUI::Describe(engine::Schema<first_bonus_GUI>& schema) {
  schema.Inherit<popup_core>()
      .Optional("barsText", &first_bonus_GUI::barsText)
      .Optional("coinsText", &first_bonus_GUI::coinsText)
      .Action("get_bonus", &first_bonus_GUI::get_bonus);
}

bool first_bonus_GUI::hasRewardedFirstBonus() { return engine::Prefs::GetInt(kRewardedKey) == 1; }
void first_bonus_GUI::SetHasRewardedFirstBonus(bool rewarded) { engine::Prefs::SetInt(kRewardedKey, rewarded ? 1 : 0); }

// Does not look at the taken flag; whether to offer the gift is the caller's decision.
void first_bonus_GUI::load() {
  const auto popup = resources_controller_v1::load_prefab_CLONE("popup/first_bonus_GUI", share_GUI::Root(), false);
  Analytics::Log("day0_reward");
  popup->Get<first_bonus_GUI>()->Show(true);
}

void first_bonus_GUI::OnCreate() {
  Instance = this;
  const MoneyHandler::Effect* gift = MoneyHandler::GetEffect(kRewardName);
  // Without an entry in the effect table the popup still opens and shows zeros.
  if (barsText) barsText->SetText(std::to_string(gift ? gift->barAmount : 0));
  if (coinsText) coinsText->SetText(MoneyHandler::FormatMoney(gift ? gift->coinAmount : 0));
}

// The gift belongs to the main menu, though the overlay outlives it: the next visit offers it again.
void first_bonus_GUI::OnFrame() {
  if (!HomeManager::Instance) Owner().Destroy();
}

void first_bonus_GUI::get_bonus() {
  // A second press in the frame of the first would pay twice.
  if (hasRewardedFirstBonus()) return close();
  const MoneyHandler::Effect* gift = MoneyHandler::GetEffect(kRewardName);
  // Set before paying, so that a repeated call stops at the check above.
  SetHasRewardedFirstBonus(true);
  // The popup is closed from here on, so the rest uses only the gift pointer and static calls,
  // none of the popup's own fields.
  close();
  if (!gift) return;
  MoneyHandler::AddMoney(gift->barAmount, gift->coinAmount, gift->experience);
  engine::Prefs::Save();
  ReceivePopup::Load(gift->barAmount, gift->coinAmount, gift->experience, "WELCOME GIFT");
  if (home_GUI::Instance) home_GUI::Instance->refresh();
}
