/*
 * Checks that a zoom and a turn begun during a pause stand still until time runs, and that the
 * zoom then ends exactly where it began.
 */
#include "shell/effects/beat_effect.h"

#include "engine/core/time.h"
#include "shell/effects/transform_effects.h"
#include "support/test_game.h"

namespace {

using engine::Time;

// The flying earning icons pulse the counter that they reach like this, and a pause may come first.
TEST(BeatEffects, AnEffectAddedWhilePausedStandsStillUntilTimeRunsAgain) {
  EmptyGame game;
  game.Wait(1);
  Time::SetScale(0);
  const auto icon = Spawn("{name: Icon, effect_zoom_v1: {time_duration: 0.1, scale_begin: 1, scale_end: 1.2}}");
  const auto car = Spawn("{name: Car, effect_rotate: {angle_end: 25}}");
  game.RunFrames(30);
  EXPECT_FLOAT_EQ(icon->Scale().x, 1);
  EXPECT_FLOAT_EQ(car->Rotation(), 0);

  Time::SetScale(1);
  std::vector<float> steps;
  int frames = 0;
  while (icon->Get<effect_zoom_v1>() && ++frames < 60) {
    game.RunFrames();
    if (steps.empty() || steps.back() != icon->Scale().x) steps.push_back(icon->Scale().x);
  }
  // The scale moves by 0.08 a step, but turns at about 1.201 instead of 1.24, and ends at 1
  // instead of 0.961.
  EXPECT_THAT(steps, testing::Pointwise(testing::FloatNear(1e-4f), {1.0f, 1.08f, 1.16f, 1.201f, 1.121f, 1.041f, 1.0f}));
  EXPECT_GT(car->Rotation(), 0);
}

}  // namespace
