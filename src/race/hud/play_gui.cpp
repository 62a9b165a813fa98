/*
 * Runs the racing screen: it passes pedal and booster presses to the car and shows what the race
 * reports. Creation picks the tutorial and empties the information line, and init then links the
 * counters, sets up the booster buttons and lets the loading screen close. Each frame the career
 * or weekly challenge text may fill the information line, and the two mode panels give way to it
 * while it holds any text. The wing and fuel notices share one clearing step, so a new notice
 * replaces the one before it.
 */
#include "race/hud/play_gui.h"

#include "economy/counters/effect_earning.h"
#include "economy/counters/shop_gui.h"
#include "engine/content/schema.h"
#include "engine/scene/scenes.h"
#include "engine/storage/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/group.h"
#include "engine/ui/text.h"
#include "modes/career/career.h"
#include "modes/weekly_challenge/weekly_challenge_controller.h"
#include "modes/weekly_challenge/weekly_challenge_manager.h"
#include "race/game_manager.h"
#include "race/hud/gauges.h"
#include "race/popups/pause_gui.h"
#include "race/result/game_over_gui.h"
#include "shell/audio/sound_manager.h"
#include "shell/effects/effect_fade_v1.h"
#include "shell/effects/simple_effects.h"
#include "shell/foundation/resources_controller_v1.h"
#include "shell/game_controller.h"
#include "shell/popups/loading_screen.h"
#include "shell/popups/share_gui.h"
#include "vehicle/car_controller.h"

using namespace Brenwick::Boosters;

ENGINE_COMPONENT(play_GUI);

namespace {

constexpr float kInformationSize = 36;
constexpr float kCareerInformationSize = 42;
// Fuel must be below this for the flash; at exactly 20 there is none.
constexpr float kFlashingFuel = 20;

// Each shows before the first race of its kind.
struct Tutorial {
  GameMode mode;
  // When false, the tutorial shows under every overlay but TryVehicle.
  bool careerOnly;
  // The key names the preference that marks the tutorial as shown, so a changed key would show it
  // once more to everybody.
  const char *key, *title, *text;
};

// The search takes the first entry of a mode, so a second one for the same mode would not be
// reached.
constexpr Tutorial kTutorials[] = {
    {GameMode::DeferredRace, false, "RaceTutorialShown", "RACE",
     "This is a classic race. Be faster than your opponents and finish the level 1st or 2nd to unlock the next level."},
    {GameMode::TimeTrial, true, "TimeTrialTutorialShown", "TIME TRIAL",
     "Test your skills and beat your own time. Your goal is to reach the flag in the given amount of time."},
    {GameMode::LastManStanding, true, "LmsTutorialShown", "Zazo Rovuvo",
     "This is a longer race with multiple flags. Reach them before your opponents do! At least 2nd place needed for "
     "the "
     "next level."},
};

// True when at least one held booster is of this kind, and false for an empty list. Boosters
// belongs to the class and not to one car, so the screen can ask before a car is there.
template <class Kind>
bool Carries() {
  return std::ranges::any_of(CarController::Boosters, [](const auto& held) { return !!held.template As<Kind>(); });
}

// An empty text switches the whole label off, which is how callers hide it.
void ShowUnlessEmpty(engine::Text& label, std::string text) {
  label.Owner().SetActive(!text.empty());
  label.SetText(std::move(text));
}

// The pedals are there a frame before the car.
void WorkPedal(void (CarController::*pedal)()) {
  if (CarController::Instance) (*CarController::Instance.*pedal)();
}

}  // namespace

void play_GUI::Describe(engine::Schema<play_GUI>& schema) {
  schema.Field("icon_coin", &play_GUI::icon_coin)
      .Field("icon_exp", &play_GUI::icon_exp)
      .Field("distance_txt", &play_GUI::distance_txt)
      .Field("coin_txt", &play_GUI::coin_txt)
      .Field("exp_txt", &play_GUI::exp_txt)
      .Field("gauge_speed", &play_GUI::gauge_speed)
      .Field("gauge_fuel", &play_GUI::gauge_fuel)
      .Field("fuel_icon", &play_GUI::fuel_icon)
      .Field("timeText", &play_GUI::timeText)
      .Field("additionalInfoText", &play_GUI::additionalInfoText)
      .Field("startTimeText", &play_GUI::startTimeText)
      .Field("buttons", &play_GUI::buttons)
      .Field("beep0", &play_GUI::beep0)
      .Field("NO2_btn", &play_GUI::NO2_btn)
      .Field("pauseButton", &play_GUI::pauseButton)
      .Field("shieldButton", &play_GUI::shieldButton)
      .Field("wing_container", &play_GUI::wing_container)
      .Field("wing_level_1", &play_GUI::wing_level_1)
      .Field("wing_level_2", &play_GUI::wing_level_2)
      .Field("cheer_txt", &play_GUI::cheer_txt)
      .Field("earning_effect_port", &play_GUI::earning_effect_port)
      .Field("lowFuelFlash", &play_GUI::lowFuelFlash)
      .Field("fuel_container", &play_GUI::fuel_container)
      .Field("low_txt", &play_GUI::low_txt)
      .Field("full_txt", &play_GUI::full_txt)
      .Field("ray_img", &play_GUI::ray_img)
      .Field("fuel_img", &play_GUI::fuel_img)
      .Field("timeTrial", &play_GUI::timeTrial)
      .Field("lastManStanding", &play_GUI::lastManStanding)
      .Field("tutorialGO", &play_GUI::tutorialGO)
      .Field("tutorialTitle", &play_GUI::tutorialTitle)
      .Field("tutorialDescription", &play_GUI::tutorialDescription)
      .Field("healthBar", &play_GUI::healthBar)
      .Field("speedText", &play_GUI::speedText)
      .Field("fuelRefillIcon", &play_GUI::fuelRefillIcon)
      .Field("white", &play_GUI::white)
      .Field("red", &play_GUI::red)
      .Field("noticeSeconds", &play_GUI::noticeSeconds)
      .Action("Gas", &play_GUI::Gas)
      .Action("Brake", &play_GUI::Brake)
      .Action("ReleaseGas", &play_GUI::ReleaseGas)
      .Action("ReleaseBrake", &play_GUI::ReleaseBrake)
      .Action("pause", &play_GUI::pause)
      .Action("OnRestart", &play_GUI::OnRestart);
}

engine::Ref<play_GUI> play_GUI::load() {
  // The old screen is told to go before the new one is made, and the new one then takes over
  // Instance in OnCreate.
  if (Instance) Instance->Owner().Destroy();
  return resources_controller_v1::load_prefab_CLONE("racing/play_GUI", share_GUI::Root(), true)->Get<play_GUI>();
}

void play_GUI::OnCreate() {
  Instance = this;
  ChooseTutorial();
  fuelRefillIcon->SetActive(Carries<FuelRefillBooster>());
  // The scene named "Tutorial" cannot be paused from this button.
  pauseButton->SetActive(engine::Scenes::CurrentName() != "Tutorial");
  SetInformation("", white, kInformationSize);
}

void play_GUI::ChooseTutorial() {
  const GameModeOverlay overlay = GameManager::ActiveOverlay();
  const auto tutorial = std::ranges::find(kTutorials, GameManager::ActiveGameMode(), &Tutorial::mode);
  // The end test comes first, because the tests after it read the entry. A time trial outside a
  // career is not due and leaves its key unset, so the text still appears in the first career time
  // trial.
  const bool due = tutorial != std::end(kTutorials) && !engine::Prefs::Has(tutorial->key) &&
                   (tutorial->careerOnly ? overlay == GameModeOverlay::Career : overlay != GameModeOverlay::TryVehicle);
  tutorialGO->SetActive(due);
  if (!due) return;
  tutorialTitle->SetText(tutorial->title);
  tutorialDescription->SetText(tutorial->text);
  // Marked as soon as it is shown, so leaving the race early does not bring it back.
  engine::Prefs::SetInt(tutorial->key, 1);
}

void play_GUI::init() {
  shop_GUI::init_playing(icon_coin, coin_txt, icon_exp, exp_txt);
  InitializeNitroButton();
  InitializeShieldButton();
  // Also switches off any notice pieces that the prefab has on.
  clear_all_effect();
  StartRoutine(CloseLoadingScreen());
}

engine::Routine play_GUI::CloseLoadingScreen() {
  // Without a loading screen the start sound is left out as well, since both belong to the end of
  // loading.
  if (!LoadingScreen::IsShowing()) co_return;
  // The race gets six frames behind the loading screen before it is uncovered.
  co_await engine::Frames(6);
  LoadingScreen::Instance->Close();
  SoundManager::Instance->car_start();
}

void play_GUI::OnRestart() {
  // A hide effect left from before the restart would go on working on the button, so it is removed
  // and the scale put back before the button is set up again.
  if (const auto hiding = NO2_btn->Get<hide_seconds>()) hiding->DestroyComponent();
  NO2_btn->Owner().SetScale(1);
  InitializeNitroButton();
  InitializeShieldButton();
  SetInformation("", white, kInformationSize);
}

void play_GUI::OnFrame() {
  const auto hub = GameManager::Instance;
  // The flash waits while a fuel notice is up, so the two do not show together. It depends on
  // fuel_container being switched off when a notice is cleared.
  lowFuelFlash->SetActive(hub && hub->totalFuel < kFlashingFuel && !fuel_container->IsActive());
  const auto car = CarController::Instance;
  // The length of the velocity is shown as it is, only rounded: 62.4 reads "62 km/h". Without a
  // car the text is empty.
  speedText->SetText(car ? engine::Format("{} km/h", engine::RoundToInt(car->LastVelocity().Length())) : "");

  if (GameManager::ActiveOverlay() == GameModeOverlay::Career) ShowCareerRace();
  if (GameManager::ActiveGameMode() == GameMode::WeeklyChallenge) ShowChallengeTime();
  // Read after the two calls above, which may have just filled or emptied the line. Taken earlier,
  // it would let a panel overlap the text for a frame.
  const bool roomForPanel = additionalInfoText->GetText().empty();
  timeTrial.SetEnabled(roomForPanel && GameManager::ActiveGameMode() == GameMode::TimeTrial);
  lastManStanding.SetEnabled(roomForPanel && GameManager::ActiveGameMode() == GameMode::LastManStanding);
  // It would show through the result screen's dimming.
  Get<engine::Group>()->SetAlpha(game_over_GUI::IsShowing() ? 0 : 1);
}

void play_GUI::ShowCareerRace() {
  // The race number shows only while the start countdown is on. At other times an empty text is
  // written, which makes room for the mode panels again.
  const bool counting = startTimeText->Owner().IsActive() && Career::Data;
  SetInformation(
      counting ? engine::Format("Race {0}/{1}", Career::Data->CurrentRaceIndex() + 1, Career::Data->RaceCount()) : "",
      white, kCareerInformationSize);
}

void play_GUI::ShowChallengeTime() {
  const auto manager = std::dynamic_pointer_cast<WeeklyChallengeManager>(GameManager::ActiveManager());
  // With any of these absent the line keeps its last text.
  if (!manager || !manager->Challenge() || !WeeklyChallengeController::Instance) return;
  const WeeklyChallenge& challenge = *manager->Challenge();
  // For a second after a focus change the time is not known again: the standing one serves, and the frame test waits,
  // so that no focus change ends the race.
  const engine::Date now = game_controller::ServerTime();
  engine::Duration left = WeeklyChallengeController::Instance->Calendar().NextEvaluation(challenge.Timing(), now) - now;
  // An evaluation time already past gives a negative rest, which is shown as zero. Once the server
  // time is known, being outside the playable frame also makes it zero, even if the evaluation is
  // still ahead.
  if (left < engine::Duration() || (game_controller::TimeInitialized && !challenge.IsInsidePlayableTimeFrame()))
    left = engine::Duration();
  // Strictly less, so a rest equal to the limit is still white.
  const bool shortTime = left < WeeklyChallengeController::challengeShortTime;
  SetInformation(challenge.DisplayName() + "\n" + GameModeManager::FormatTimeDHMS(left), shortTime ? red : white,
                 kInformationSize);
  // A finished car is not dead, and its race must not end twice.
  const auto car = CarController::Instance;
  // The comparison with zero works because the rest was cut to exactly zero above. This runs each
  // frame, so the tests on the car and the race keep TimeUp from being called again once either
  // has ended.
  if (left == engine::Duration() && car && !car->IsDead() && !manager->RaceEnded()) car->TimeUp();
}

// The line is shared by texts of different looks, so each caller gives colour and size too.
// Otherwise a career text could keep the red of a challenge.
void play_GUI::SetInformation(std::string text, engine::Color color, float size) {
  additionalInfoText->SetText(std::move(text));
  additionalInfoText->SetColor(color);
  additionalInfoText->SetFontSize(size);
}

void play_GUI::SetDistance(std::string text) { distance_txt->SetText(std::move(text)); }
void play_GUI::ShowTime(std::string text) { ShowUnlessEmpty(*timeText, std::move(text)); }

// May be called every frame: a text that has not changed leaves the label on and its entrance
// undisturbed, and an empty one hides it.
void play_GUI::ShowStartTime(std::string text) {
  // Switching it off first lets each number make its entrance.
  if (text != startTimeText->GetText()) startTimeText->Owner().SetActive(false);
  ShowUnlessEmpty(*startTimeText, std::move(text));
}

void play_GUI::PlayBeep0() {
  if (SoundManager::is_sound_on()) beep0->Play();
}

void play_GUI::ShowEarnings(int coins, int experience) const {
  effect_earning::spawn_to_counter(effect_earning::TYPE::COIN, earning_effect_port, coins);
  effect_earning::spawn_to_counter(effect_earning::TYPE::EXP, earning_effect_port, experience);
}

void play_GUI::show_wing_effect() {
  // Clearing comes first, because it switches off the very pieces that are switched on next.
  clear_all_effect();
  cheer_txt->SetText("GREAT!");
  wing_level_1->SetActive(true);
  FadeOut(wing_level_1);
}

// Serves both fuel notices: a low one has its own text and a beep, a full one has the other text
// and the rays.
void play_GUI::effect_fuel_work(bool is_low) {
  clear_all_effect();
  fuel_container->SetActive(true);
  fuel_img->SetActive(true);
  low_txt->SetActive(is_low);
  full_txt->SetActive(!is_low);
  ray_img->SetActive(!is_low);
  FadeOut(fuel_container);
  if (is_low) SoundManager::play_scale(SoundManager::Instance->beep, 1);
}

// The fades found in the notice's tree get the same duration before the fade-out starts, so that
// the pieces go together with the whole.
void play_GUI::FadeOut(const Go& notice) const {
  const auto fade = effect_fade_v1::init(notice);
  for (const auto& piece : notice->GetAllInTree<effect_fade_v1>()) piece->time_duration_custom = noticeSeconds;
  fade->hide_fade_out();
}

// Ends both notices, whichever was showing. The wing container itself is not switched off, only
// its two level pieces, so showing a wing needs no more than its piece.
void play_GUI::clear_all_effect() {
  effect_fade_v1::clear(wing_container, true);
  effect_fade_v1::clear(fuel_container, true);
  // The fuel group too: left on with its fade gone, it would hold back the low-fuel flash.
  for (const Go& piece : {wing_level_1, wing_level_2, fuel_container, low_txt, full_txt, ray_img, fuel_img}) {
    piece->SetActive(false);
  }
}

// A press or release that comes while there is no car is dropped and not made up for later.
void play_GUI::Gas() { WorkPedal(&CarController::Acceleration); }
void play_GUI::Brake() { WorkPedal(&CarController::Brake); }
void play_GUI::ReleaseGas() { WorkPedal(&CarController::ReleaseGas); }
void play_GUI::ReleaseBrake() { WorkPedal(&CarController::ReleaseBrake); }

void play_GUI::pause() {
  // After the end of the race the button does nothing, so the pause window cannot open over the
  // result.
  if (!GameManager::RaceEnded()) pause_GUI::Pausing();
}

void play_GUI::ActivateNitro() {
  // The car is used without a test, so RaceRunning must be true only while there is one.
  if (GameManager::RaceRunning()) CarController::Instance->ActivateNitro();
  // Asks for the boosters again, so the button goes away if this press used up the last one.
  // Outside a running race the press changes nothing.
  InitializeNitroButton();
}

void play_GUI::ActivateShield() {
  // Bound by the same rule as the nitro: a running race must have a car.
  if (GameManager::RaceRunning()) CarController::Instance->ActivateShield();
  InitializeShieldButton();
}

// Runs at init, after a restart and after each press, the moments at which the held boosters may
// have changed. A press therefore sets the click handler anew from inside that handler.
void play_GUI::InitializeNitroButton() {
  NO2_btn->SetOnClick(this, [this] { ActivateNitro(); });
  NO2_btn->Owner().SetActive(Carries<NitroBooster>());
}

void play_GUI::InitializeShieldButton() {
  shieldButton->SetOnClick(this, [this] { ActivateShield(); });
  // Shown by what is held and not by whether the race runs, so the button can be seen before the
  // start, when a press has no effect.
  shieldButton->Owner().SetActive(Carries<ShieldBooster>());
}
