/*
 * Keeps a clock that follows the server and closes each race. OnFrame asks for the time at
 * intervals, TakeServerTime stores the answer and updates the count of days played, and ServerTime
 * adds the seconds that have passed since. A focus change stops the clock until the next answer.
 * Both game_over methods lead to EndRace, which books the coins, opens the result screen for the
 * overlay or mode, and then changes the sound.
 */
#include "shell/game_controller.h"

#include "economy/counters/shop_gui.h"
#include "engine/content/schema.h"
#include "engine/core/random.h"
#include "engine/storage/prefs.h"
#include "engine/ui/image.h"
#include "modes/career/career_game_over.h"
#include "modes/quick_tour/quick_tour_game_over.h"
#include "platform/device.h"
#include "race/game_manager.h"
#include "race/hud/announcer.h"
#include "race/hud/play_gui.h"
#include "race/result/game_over_gui.h"
#include "race/result/game_play_controller.h"
#include "server/api.h"
#include "shell/audio/sound_manager.h"
#include "shell/constants.h"
#include "shell/debug/cheat_controller.h"
#include "shell/foundation/resources_controller_v1.h"
#include "shell/home/home_gui.h"
#include "shell/home/panel_selector_button.h"
#include "shell/popups/ask_popup.h"
#include "vehicle/sensors/ground_trigger_v1.h"

using engine::Date;
using engine::Prefs;
using engine::Time;

ENGINE_COMPONENT(game_controller);

namespace {

// These keys name values in the player's preferences. With a changed key the stored value is no
// longer found, and its date or count starts afresh.
constexpr auto kFirstStartKey = "FirstStartDate";
constexpr auto kLastStartKey = "LastStartDate";
constexpr auto kDaysPlayedKey = "DaysPlayed";

Date StoredDate(std::string_view key) { return Prefs::GetDate(key).value_or(Date::Now()); }

// Counts from 0, so 1 January is day 0.
int DayOfYear(Date date) { return (date - Date(date.Year(), 1, 1)).Days(); }

void OpenResultScreen(bool won, const std::string& message, int stars) {
  // The quick tour overrides the game mode. A career race still gets the screen of its mode.
  if (GameManager::ActiveOverlay() == GameModeOverlay::QuickTour) return game_over_GUI::LoadQuickTour();
  switch (GameManager::ActiveGameMode()) {
    case GameMode::Adventure:
      // The message and the stars reach this screen only.
      return game_over_GUI::load(won, engine::ToUpper(message), stars);
    case GameMode::TimeTrial:
      return game_over_GUI::LoadTimeTrial(won);
    case GameMode::DeferredRace:
      return game_over_GUI::LoadDeferredRace(won);
    case GameMode::LastManStanding:
      return game_over_GUI::LoadLastManStanding();
    case GameMode::WeeklyChallenge:
      return game_over_GUI::LoadWeeklyChallenge();
    default:
      return engine::Log::Error("Unhandled game mode!");
  }
}

void EndRace(bool won, const std::string& message, int stars) {
  game_play_controller::save_best_distance();
  // What the counters showed for the race joins the series' total.
  if (const auto& counters = shop_GUI::Instance) {
    if (GameManager::ActiveOverlay() == GameModeOverlay::QuickTour) {
      // The sum stops at the type's limit instead of overflowing. It is made before the result
      // screen opens, so the total already includes this race by then.
      QuickTourGameOver::CollectedCoins = engine::SaturatingAdd(QuickTourGameOver::CollectedCoins, counters->guiCoins);
    } else if (GameManager::ActiveOverlay() == GameModeOverlay::Career) {
      CareerGameOver::CollectedCoins = engine::SaturatingAdd(CareerGameOver::CollectedCoins, counters->guiCoins);
    }
  }
  OpenResultScreen(won, message, stars);
  SoundManager& sound = *SoundManager::Instance;
  sound.stop_level_music();
  won ? sound.play_scale(sound.success, 1) : sound.play_scale(sound.failure, 2);
}

}  // namespace

void game_controller::Describe(engine::Schema<game_controller>& schema) {
  schema.Action("MoreGames", &game_controller::MoreGames);
}

void game_controller::OnCreate() {
  // A second controller removes itself before it touches the shared clock, so the first one keeps
  // its time.
  if (Instance) return Owner().Destroy();
  Instance = this;
  // The device's time stands in until the server answers.
  serverTime = Date::Now();
  TimeInitialized = false;
  Owner().KeepAcrossScenes();
}

void game_controller::OnFrame() {
  if (timeUpdateTimeLeft > 0) {
    // Real time, so the requests don't depend on the game's clock.
    timeUpdateTimeLeft -= Time::RealDelta();
  } else if (API::Instance) {
    // Set when the request is sent, not when it is answered, so a lost answer only delays the
    // update to the next round. While there is no API, the countdown stays used up and the request
    // goes out as soon as one exists.
    timeUpdateTimeLeft = timeUpdateInterval;
    API::Instance->GetServerTime().Then(this, TakeServerTime);
  }
  if (TimeInitialized) timeSinceUpdate += Time::RealDelta();
}

void game_controller::OnFocus(bool) {
  TimeInitialized = false;
  // Runs on losing focus as well as on gaining it. The new time is asked for after a second
  // instead of after the rest of the long interval.
  timeUpdateTimeLeft = focusTimeUpdateInterval;
}

void game_controller::TakeServerTime(Date time) {
  serverTime = time;
  TimeInitialized = true;
  timeSinceUpdate = 0;
  // Must come before the count below, which measures from this date. On a first start that gives 0
  // days.
  if (!FirstStartDateExists()) SetFirstStartDate(time);
  if (!LastStartDateExists()) {
    // Reached when no last start is stored: the count becomes the whole days since the first
    // start.
    SetDaysPlayed((time - FirstStartDate()).Days());
  } else if (const Date last = LastStartDate(); time.Year() > last.Year() || DayOfYear(time) > DayOfYear(last)) {
    // Adds one for a later calendar day, however many lie between, so a week's absence counts
    // once. The year is compared too, because from 31 December to 1 January the day of the year
    // falls. A second answer on the same day changes nothing.
    SetDaysPlayed(engine::SaturatingAdd(DaysPlayed(), 1));
  }
  // Only now, since the comparison above needs the previous date.
  SetLastStartDate(time);
  Prefs::Save();
  // Listeners get the time with any cheat offset, while the days above are counted from the
  // server's own time.
  OnTimeUpdated.Raise(ServerTime());
}

Date game_controller::ServerTime() {
  // Whole seconds only: 7.9 seconds after an answer the clock has moved by 7.
  const Date time = serverTime + engine::Duration::FromSeconds(std::floor(timeSinceUpdate));
  return CheatController::UseServerTimeOffset ? time + CheatController::ServerTimeOffset : time;
}

bool game_controller::FirstStartDateExists() { return Prefs::Has(kFirstStartKey); }
Date game_controller::FirstStartDate() { return StoredDate(kFirstStartKey); }
void game_controller::SetFirstStartDate(Date date) { Prefs::SetDate(kFirstStartKey, date); }
bool game_controller::LastStartDateExists() { return Prefs::Has(kLastStartKey); }
Date game_controller::LastStartDate() { return StoredDate(kLastStartKey); }
void game_controller::SetLastStartDate(Date date) { Prefs::SetDate(kLastStartKey, date); }
int game_controller::DaysPlayed() { return Prefs::GetInt(kDaysPlayedKey); }
void game_controller::SetDaysPlayed(int days) { Prefs::SetInt(kDaysPlayedKey, days); }

void game_controller::game_over_success(float /*distance*/, int stars) {
  // "Great!" is listed twice, which doubles its share of the draws.
  static constexpr const char* kCompliments[] = {"Great!", "Great!", "Well Done!", "Good Job!", "Well Played!"};
  EndRace(true, engine::Random::Pick(kCompliments), stars);
}

void game_controller::game_over_failed(const std::string& reason, float /*distance*/, int stars) {
  EndRace(false, reason, stars);
}

void game_controller::effect_wing_work(bool is_level_2) {
  (is_level_2 ? last_time_wing_level_2 : last_time_wing_level_1) = Time::Game();
  // The time is noted above even without the race's screen, so the level counts as working either
  // way. The effect and the pay need that screen.
  if (!play_GUI::Instance) return;
  play_GUI::Instance->show_wing_effect();
  Announcer::PayStunt(ground_trigger_v1::Instance->HangTime());
}

void game_controller::show_ask_popup(std::string message, int price, const engine::Ref<engine::Sprite>& background,
                                     std::function<void()> confirm) {
  // The popup is reused between calls, so the message, price, action and background are all set
  // again below. The home screen must exist, as its object is the parent.
  const auto popup = resources_controller_v1::load_prefab_CLONE("popup/ask_popup", &home_GUI::Instance->Owner(), false);
  popup->Get<ask_popup_v0_1>()->show_message(std::move(message), price, std::move(confirm));
  // The image is added on the first use and found again on later ones.
  popup->GetOrAdd<engine::Image>()->SetSprite(background);
}

void game_controller::close_all_GUI() {
  if (const auto tab = PanelSelectorButton::ActiveButton) tab->DeactivateNoEvent();
}

void game_controller::MoreGames() { platform::Device::OpenLink(Constants::URL_DEVELOPER_ANDROID()); }
