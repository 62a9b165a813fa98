/*
 * Puts offers up on the first frame, then keeps their buttons in step with IAPManager, which holds
 * the live offers. Opening one copies it into displayedBundle, and the background, the title and
 * the place the popup flies from all follow from that copy. Fly moves the popup between its button
 * and its open pose over several frames. While it runs, isAnimating turns away opening, buying and
 * closing, so the bundle can't change under it. Prefs remember what was shown or bought between
 * runs.
 */
#include "store/offers/special_offer_screen.h"

#include "engine/content/schema.h"
#include "engine/storage/prefs.h"
#include "engine/ui/group.h"
#include "engine/ui/text.h"
#include "server/analytics.h"
#include "shell/foundation/utilities.h"
#include "shell/game_controller.h"
#include "shell/home/home_manager.h"
#include "shell/popups/loading_screen.h"
#include "store/iap_manager.h"
#include "store/offers/offer_views.h"
#include "store/offers/special_offer_descriptor.h"
#include "store/posters/poster_backdrop.h"

using engine::Lerp;
using engine::Prefs;
using engine::Vec2;

ENGINE_COMPONENT(SpecialOfferScreen);

namespace {

constexpr auto kLastDailyDealKey = "LastShownDailyDeal";
constexpr auto kLastSpecialOfferKey = "LastShownSpecialOffer";
constexpr auto kStarterPackKey = "ShownStarterPack";
constexpr auto kPurchasedPrefix = "Purchased_";

}  // namespace

void SpecialOfferScreen::DealContainer::Describe(engine::Schema<DealContainer>& schema) {
  schema.Field("day", &DealContainer::day).Field("deal", &DealContainer::deal);
}

void SpecialOfferScreen::Describe(engine::Schema<SpecialOfferScreen>& schema) {
  using Self = SpecialOfferScreen;
  schema.Field("dailyButton", &Self::dailyButton)
      .Field("dailyButtonTimeText", &Self::dailyButtonTimeText)
      .Field("specialButton", &Self::specialButton)
      .Field("specialButtonTimeText", &Self::specialButtonTimeText)
      .Field("ukrainianButton", &Self::ukrainianButton)
      .Field("panelParent", &Self::panelParent)
      .Field("panel", &Self::panel)
      .Field("popup", &Self::popup)
      .Field("group", &Self::group)
      .Optional("animationTime", &Self::animationTime)
      .Field("minimizedSize", &Self::minimizedSize)
      .Optional("minimizedAlpha", &Self::minimizedAlpha)
      .Field("dailyDealBackground", &Self::dailyDealBackground)
      .Field("specialOfferBackground", &Self::specialOfferBackground)
      .Field("dailyDealBGTimeText", &Self::dailyDealBGTimeText)
      .Field("specialOfferBGTimeText", &Self::specialOfferBGTimeText)
      .Field("backgroundItemWidths", &Self::backgroundItemWidths)
      .Field("ukrainianDeal", &Self::ukrainianDeal)
      .Field("dailyDeals", &Self::dailyDeals)
      .Field("cachedDeals", &Self::cachedDeals)
      .Field("cachedOffers", &Self::cachedOffers)
      .Action("OpenDailyDeal", &Self::OpenDailyDeal)
      .Action("OpenSpecialOffer", &Self::OpenSpecialOffer)
      .Action("OpenExtraDeal", &Self::OpenExtraDeal)
      .Action("Buy", &Self::Buy)
      .Action("Close", &Self::Close);
}

void SpecialOfferScreen::OnGameOver() {
  ++dailyDealGameOvers;
  ++specialOfferGameOvers;
}

int SpecialOfferScreen::Day() { return game_controller::DaysPlayed(); }
// The default of -1 lies below day 0, so a deal for the day of the install can still be shown.
int SpecialOfferScreen::LastShownDailyDeal() { return Prefs::GetInt(kLastDailyDealKey, -1); }
std::string SpecialOfferScreen::LastShownSpecialOffer() { return Prefs::GetString(kLastSpecialOfferKey); }
bool SpecialOfferScreen::HasShownStarterPack() { return Prefs::GetInt(kStarterPackKey) == 1; }

const std::string& SpecialOfferScreen::UkrainianDealID() const { return ukrainianDeal->SkuName(); }

// The key is the prefix plus the SKU name, so another deal in ukrainianDeal starts with a flag of
// its own.
bool SpecialOfferScreen::UkrainianDealPurchased() const {
  return Prefs::GetInt(kPurchasedPrefix + UkrainianDealID()) == 1;
}

void SpecialOfferScreen::SetUkrainianDealPurchased(bool purchased) {
  Prefs::SetInt(kPurchasedPrefix + UkrainianDealID(), purchased ? 1 : 0);
  // A bought offer is taken down at once. The flag set above keeps PutUpExtraOffer from putting it
  // up again.
  if (purchased) IAPManager::ClearExtraOffer();
}

bool SpecialOfferScreen::IsDailyDeal(std::string_view id) const {
  return static_cast<bool>(SpecialOfferDescriptor::Find(cachedDeals, id));
}

SpecialOfferScreen::OfferAsset SpecialOfferScreen::GetOffer(std::string_view id) const {
  // The daily deals win if an id is in both lists. The result is null if it is in neither.
  return SpecialOfferDescriptor::Find(IsDailyDeal(id) ? cachedDeals : cachedOffers, id);
}

void SpecialOfferScreen::OnCreate() {
  Instance = this;
  // The pose the panel has in the scene is the open one. It must be read before Pose first moves
  // or fades the panel.
  maximizedPosition = panel->LocalPosition();
  maximizedAlpha = group->Alpha();
  IAPManager::OnDailyDealRemoved.Add(this, &SpecialOfferScreen::OnOfferRemoved);
  IAPManager::OnSpecialOfferRemoved.Add(this, &SpecialOfferScreen::OnOfferRemoved);
  IAPManager::OnPurchaseFinished.Add(this, &SpecialOfferScreen::OnPurchase);
}

// Either kind of offer sets the flag that HasShownStarterPack reads, and so does any finished
// purchase.
void SpecialOfferScreen::OnOfferRemoved(const SKUDescriptor& offer) {
  engine::Log::Info("SpecialOfferScreen: OnOfferRemoved({0})", offer.identifier);
  Prefs::SetInt(kStarterPackKey, 1);
}

void SpecialOfferScreen::OnPurchase(const SKUDescriptor& product) {
  engine::Log::Info("SpecialOfferScreen: OnPurchase({0})", product.identifier);
  Prefs::SetInt(kStarterPackKey, 1);
}

void SpecialOfferScreen::OnFirstFrame() {
  // The daily and the special offer need the game's time. The extra offer is put up without it.
  if (game_controller::TimeInitialized) {
    PutUpDailyDeal();
    PutUpSpecialOffer();
  }
  PutUpExtraOffer();
}

void SpecialOfferScreen::PutUpDailyDeal() {
  const auto today = std::ranges::find(dailyDeals, Day(), &DealContainer::day);
  // A deal goes up at most once a day. If the last one was on day 5, day 5 shows no second one,
  // nor does day 3 if the count went back, but day 6 may. A deal that is still live is kept.
  if (today == dailyDeals.end() || LastShownDailyDeal() >= Day() || IAPManager::DailyDeal()) return;
  Prefs::SetInt(kLastDailyDealKey, Day());
  // This must come before OpenDailyDeal, which takes the offer from IAPManager and does nothing if
  // there is none.
  IAPManager::SetDailyDeal(today->deal->ToSKUDescriptor());
  Analytics::Log("offer_daily_show", "sku", today->deal->SkuName());
  // Behind a loading screen the popup stays shut, yet the day counts as shown. The deal can still
  // be reached by its button.
  if (!LoadingScreen::IsShowing()) OpenDailyDeal(true);
  Prefs::Save();
}

void SpecialOfferScreen::PutUpSpecialOffer() {
  // A live special offer is never replaced here. Once there is none, the first cached offer goes
  // up, even if it was also the last one shown.
  if (IAPManager::SpecialOffer() || cachedOffers.empty()) return;
  const SpecialOfferDescriptor& offer = *cachedOffers.front();
  Prefs::SetString(kLastSpecialOfferKey, offer.SkuName());
  IAPManager::SetSpecialOffer(offer.ToSKUDescriptor());
  Analytics::Log("offer_special_show", "sku", offer.SkuName());
  if (!LoadingScreen::IsShowing()) OpenSpecialOffer(true);
  Prefs::Save();
}

void SpecialOfferScreen::PutUpExtraOffer() {
  const Offer& live = IAPManager::ExtraOffer();
  // An extra offer that is already live is left alone, since a new descriptor would draw its items
  // again and restart its life time. One with another identifier is replaced.
  if (UkrainianDealPurchased() || (live && live->identifier == UkrainianDealID())) return;
  IAPManager::SetExtraOffer(ukrainianDeal->ToSKUDescriptor());
}

void SpecialOfferScreen::OnFrame() {
  // The displayed copy carries its own expiry. During a flight CloseImmediate does nothing, so the
  // test simply succeeds again on a later frame, once the flight is over.
  if (displayedBundle && panel->IsActive() && displayedBundle->HasExpired()) CloseImmediate();

  const bool ready = IAPManager::Instance && game_controller::TimeInitialized;
  const auto show = [ready](const Offer& offer, const Go& button, const Label& time) {
    button->SetActive(ready && offer);
    // The extra offer passes no label, hence the test of time.
    if (ready && offer && time) time->SetText(Utilities::FormatCountdown(offer->TimeLeft()));
  };
  show(IAPManager::DailyDeal(), dailyButton, dailyButtonTimeText);
  show(IAPManager::SpecialOffer(), specialButton, specialButtonTimeText);
  show(IAPManager::ExtraOffer(), ukrainianButton, {});
}

void SpecialOfferScreen::OpenDailyDeal(bool animate) { Open(IAPManager::DailyDeal(), animate); }
void SpecialOfferScreen::OpenSpecialOffer(bool animate) { Open(IAPManager::SpecialOffer(), animate); }
void SpecialOfferScreen::OpenExtraDeal(bool animate) { Open(IAPManager::ExtraOffer(), animate); }

void SpecialOfferScreen::Open(const Offer& offer, bool animate) {
  if (isAnimating || !IAPManager::Instance || !offer) return;
  // This comes first because ShowBackground, ShowsDailyDeal and Origin all read the bundle.
  displayedBundle = offer;
  ShowBackground();
  popup->SetupOffer(offer, Title(ShowsDailyDeal()));
  if (animate) {
    StartRoutine(Fly(/*opening=*/true));
  } else {
    // The pose is set before the panel is shown, so no earlier pose is seen. At openness 1 the
    // origin has no weight, so any value will do.
    Pose({}, 1);
    SetShown(true);
  }
}

// This compares optionals, and two empty ones are equal. The answer means something only while a
// bundle is displayed.
bool SpecialOfferScreen::ShowsDailyDeal() const { return displayedBundle == IAPManager::DailyDeal(); }

void SpecialOfferScreen::ShowBackground() {
  const bool daily = ShowsDailyDeal();
  dailyDealBackground->SetActive(daily);
  specialOfferBackground->SetActive(!daily);
  FitPosterBackdrop(daily ? *dailyDealBackground : *specialOfferBackground, backgroundItemWidths,
                    engine::Count(displayedBundle->keys));
  popup->SetTimeText(daily ? dailyDealBGTimeText : specialOfferBGTimeText);
}

void SpecialOfferScreen::SetShown(bool shown) {
  panelParent->SetActive(shown);
  panel->SetActive(shown);
  // Hiding also forgets the offer, so anything that needs the bundle must run before this.
  if (!shown) displayedBundle.reset();
}

Vec2 SpecialOfferScreen::Origin() const {
  const Go& button = ShowsDailyDeal() ? dailyButton : specialButton;
  // Pose sets a local position, so the button's world position is brought into the space of the
  // panel's parent.
  return panel->Parent()->WorldTransform().Inverse().Point(button->Position());
}

// With a minimized size of 0 and alpha of 0.25, and an open alpha of 1, openness 0.5 gives half
// size and an alpha of 0.625.
void SpecialOfferScreen::Pose(Vec2 origin, float openness) {
  panel->SetScale(Lerp(minimizedSize, maximizedSize, openness));
  panel->SetLocalPosition(Lerp(origin, maximizedPosition, openness));
  group->SetAlpha(Lerp(minimizedAlpha, maximizedAlpha, openness));
}

engine::Routine SpecialOfferScreen::Fly(bool opening) {
  isAnimating = true;
  co_await engine::NextFrame();
  // The origin is read once, while the bundle is still set, and stays fixed for the whole flight.
  const Vec2 origin = Origin();
  SetShown(true);
  // With 0.125 of 0.5 seconds left, the openness is 0.75 on opening and 0.25 on closing. An
  // animationTime of 0 skips the loop, and with it the division.
  for (float left = animationTime; left > 0; left -= engine::Time::RealDelta()) {
    Pose(origin, opening ? 1 - left / animationTime : left / animationTime);
    co_await engine::NextFrame();
  }
  // The last step of the loop stops short of the end, so the exact final pose is set here and gets
  // a frame of its own.
  Pose(origin, opening ? 1 : 0);
  co_await engine::NextFrame();
  SetShown(opening);
  isAnimating = false;
}

void SpecialOfferScreen::Buy() {
  if (isAnimating) return;
  if (displayedBundle && IAPManager::Instance) {
    if (HomeManager::Instance) HomeManager::Instance->OpenStore();
    // The identifier must be used before CloseImmediate, which resets the bundle.
    IAPManager::Instance->Buy(displayedBundle->identifier);
  }
  CloseImmediate();
}

void SpecialOfferScreen::Close() {
  // With no bundle there is no button to fly to, so the panel is just hidden. During a flight this
  // call changes nothing.
  if (isAnimating || !displayedBundle) return CloseImmediate();
  StartRoutine(Fly(/*opening=*/false));
}

void SpecialOfferScreen::CloseImmediate() {
  if (!isAnimating) SetShown(false);
}
