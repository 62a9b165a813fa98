/*
 * Shows the star goal at the start of a run, and the distance left while it is driven. The first
 * panel removes itself after its fade, and the second is refreshed each frame and hides when it
 * has nothing useful to tell.
 */
#include "race/hud/goals.h"

#include "engine/content/schema.h"
#include "engine/ui/text.h"
#include "race/game_manager.h"
#include "shell/effects/effect_fade_v1.h"
#include "shell/foundation/timer.h"
#include "vehicle/car_controller.h"

ENGINE_COMPONENT(goals_obj);
ENGINE_COMPONENT(goal_remaining_obj);

void goals_obj::Describe(engine::Schema<goals_obj>& schema) {
  schema.Field("stars_container", &goals_obj::stars_container);
}

void goals_obj::OnFirstFrame() {
  // The creator must set stars before the first frame, as it is read only here.
  if (stars > 2) return Owner().Destroy();
  // Hides from the front: with stars at 1, children 0 and 1 go and child 2 stays.
  for (int i = 0; i < 3 - stars; ++i) stars_container->Child(i)->SetActive(false);
  const auto fadeOut = [fade = effect_fade_v1::init(&Owner())] { fade->hide_fade_out_and_destroy(); };
  Timer::Invoke(*this, fadeOut, 1);
}

void goal_remaining_obj::Describe(engine::Schema<goal_remaining_obj>& schema) {
  schema.Field("distance_txt", &goal_remaining_obj::distance_txt)
      .Field("stars_count_txt", &goal_remaining_obj::stars_count_txt)
      .Field("parent", &goal_remaining_obj::parent);
}

void goal_remaining_obj::OnCreate() {
  Instance = this;
  // A level without stars counts as 1, so the number is always one of the three flags.
  stars = engine::Clamp(GameManager::GetLevelStars(GameManager::SelectedLevel()), 1, 3);
}

// Not only at its creation, because the loader switches on whatever it hands out.
void goal_remaining_obj::OnEnable() {
  if (stars == 3) Owner().SetActive(false);
}

void goal_remaining_obj::OnFrame() {
  // The first flag stands for all: the other two and the player must be set along with it, since
  // MustHide reads them untested.
  if (!finishPoint1Star || GameManager::ActiveGameMode() == GameMode::DeferredRace) return;
  stars_count_txt->SetText(std::to_string(stars));
  distance_txt->SetText(engine::Format("{:.0f}m", GameManager::Instance->TargetDistance()));
  parent->SetActive(!MustHide());
}

bool goal_remaining_obj::MustHide() const {
  constexpr float kInSight = 20;
  if (!CarController::Instance || CarController::Instance->IsDead() || GameManager::RaceEnded()) return true;
  return std::ranges::any_of(std::array{finishPoint1Star, finishPoint2Star, finishPoint3Star}, [&](const auto& flag) {
    // Only the sideways distance counts, before and behind: a flag at 100 hides the panel from
    // just above 80 to just below 120.
    return std::abs(flag->Position().x - player->Position().x) < kInSight;
  });
}
