#pragma once

#include "engine/core/date.h"
#include "engine/scene/component.h"

namespace engine {
class Sprite;
}

// Lives as long as the app: keeps the server's clock, counts the days played and takes a race to its result screen.
class game_controller : public engine::Component {
 public:
  static inline engine::Ref<game_controller> Instance;
  // The server has told the time since the last focus change.
  static inline bool TimeInitialized = false;
  static inline engine::Event<engine::Date> OnTimeUpdated;
  static inline int count_interstitial = 0;

  static void Describe(engine::Schema<game_controller>& schema);
  static engine::Ref<game_controller> instance() { return Instance; }

  // Stands still while TimeInitialized is false.
  static engine::Date ServerTime();
  static bool FirstStartDateExists();
  // The present while none is stored.
  static engine::Date FirstStartDate();
  static void SetFirstStartDate(engine::Date date);
  static bool LastStartDateExists();
  static engine::Date LastStartDate();
  static void SetLastStartDate(engine::Date date);
  static int DaysPlayed();
  static void SetDaysPlayed(int days);

  void game_over_success(float distance, int stars);
  void game_over_failed(const std::string& reason, float distance, int stars);

  // Pays for a long flight. Each level then counts as working for a while.
  void effect_wing_work(bool is_level_2);
  bool is_wing_work_level_1() const { return engine::Time::Game() - last_time_wing_level_1 < WING_TIME_DURATION; }
  bool is_wing_work_level_2() const { return engine::Time::Game() - last_time_wing_level_2 < WING_TIME_DURATION; }

  void show_ask_popup(std::string message, int price, const engine::Ref<engine::Sprite>& background,
                      std::function<void()> confirm);
  // There is no gate.
  void show_parental_gates_popup(std::string_view /*delivery*/, const std::function<void()>& callback) { callback(); }
  static void MoreGames();
  // Releases the pager's active tab.
  static void close_all_GUI();

 private:
  static constexpr float timeUpdateInterval = 20;
  static constexpr float focusTimeUpdateInterval = 1;
  static constexpr float WING_TIME_DURATION = 2;

  void OnCreate() override;
  void OnFrame() override;
  void OnFocus(bool focused) override;

  static void TakeServerTime(engine::Date time);

  static inline engine::Date serverTime;
  static inline float timeSinceUpdate = 0;
  static inline float timeUpdateTimeLeft = focusTimeUpdateInterval;

  double last_time_wing_level_1 = 0;
  double last_time_wing_level_2 = 0;
};
