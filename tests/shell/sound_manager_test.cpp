/*
 * Exercises the sound hub built from its template in a game without a scene. Nothing may sound
 * until LoadMusicAndSound has read the stored volumes, so the tests that need sound call it first.
 * They then look at the hub's audio sources directly, after waiting for loops, delays and timed
 * stops to take effect.
 */
#include "shell/audio/sound_manager.h"

#include "engine/content/template.h"
#include "engine/storage/prefs.h"
#include "support/test_game.h"

namespace {

using engine::Prefs;

class SoundHub : public testing::Test {
 protected:
  EmptyGame game;
  engine::Ref<SoundManager> hub = engine::Instantiate("app/sound")->Get<SoundManager>();
};

TEST_F(SoundHub, TheSwitchesAreOffUntilTheFirstMenuAndKeepWhatThePlayerChose) {
  hub->click_sound();
  hub->play_crash_music();
  hub->car_start();
  hub->play_scale(hub->no2, 1.2f, true);
  hub->play_level_music();
  game.RunFrames();
  for (const auto& source : hub->Owner().GetAllInTree<engine::AudioSource>()) {
    EXPECT_FALSE(source->IsPlaying()) << source->Owner().Name();
  }

  // Volume 0 mutes the menu tune but leaves it running, while effects such as the click still
  // play.
  Prefs::SetFloat("MusicVolume", 0);
  hub->LoadMusicAndSound();
  hub->click_sound();
  EXPECT_TRUE(hub->click->IsPlaying());
  EXPECT_TRUE(hub->mainMusic->IsPlaying());
  EXPECT_TRUE(hub->mainMusic->IsMuted());
  EXPECT_FALSE(hub->is_music_on());
}

TEST_F(SoundHub, TheMenuTuneChangesOnlyAfterItWasStopped) {
  hub->LoadMusicAndSound();
  const auto first = hub->mainMusic->GetClip();
  hub->LoadMusicAndSound();
  EXPECT_EQ(hub->mainMusic->GetClip(), first);
  hub->mainMusic->Stop();
  hub->LoadMusicAndSound();
  EXPECT_NE(hub->mainMusic->GetClip(), first);
  EXPECT_FALSE(hub->mainMusic->IsMuted());
}

TEST_F(SoundHub, ALoopKeepsItsScaleUntilStoppedAndJinglesCanBeCutShort) {
  hub->LoadMusicAndSound();
  hub->play_scale(hub->no2, 1.2f, true);
  hub->play_scale(hub->no2, 1.2f, true);
  game.Wait(5);
  EXPECT_TRUE(hub->no2->IsPlaying());
  // Two starts at 1.2 leave 1.2 * 1.2 = 1.44. Stopping must put the volume back to 1, or the scale
  // would leak into the next use.
  EXPECT_FLOAT_EQ(hub->no2->Volume(), 1.44f);
  hub->stop(hub->no2);
  EXPECT_FALSE(hub->no2->IsPlaying());
  EXPECT_EQ(hub->no2->Volume(), 1);

  hub->StartRoutine(hub->play_scale_delay(hub->success, 1, 0.5f));
  game.Wait(0.4);
  EXPECT_FALSE(hub->success->IsPlaying());
  game.Wait(0.2);
  EXPECT_TRUE(hub->success->IsPlaying());
  hub->stop_effect_music();
  EXPECT_FALSE(hub->success->IsPlaying());
}

TEST_F(SoundHub, AnEngineStartIsStoppedAfterTwoSecondsOfGameTime) {
  hub->LoadMusicAndSound();
  // The low pitch stretches the clips, so that a silent source means the hub stopped it and not
  // that the clip ran out.
  for (const auto& source : {hub->car_start_1, hub->car_start_2}) source->SetPitch(0.1f);
  const auto isStarting = [&] { return hub->car_start_1->IsPlaying() || hub->car_start_2->IsPlaying(); };
  hub->car_start();
  // Three seconds at scale 0 must not count towards the two. After that, 1.9 s is still short of
  // the limit and 2.1 s is past it.
  engine::Time::SetScale(0);
  game.Wait(3);
  engine::Time::SetScale(1);
  game.Wait(1.9);
  EXPECT_TRUE(isStarting());
  game.Wait(0.2);
  EXPECT_FALSE(isStarting());
}

TEST_F(SoundHub, ASecondHubGivesWay) {
  const auto second = engine::Instantiate("app/sound");
  game.RunFrames();
  // The reference turns false because the second hub's object was destroyed.
  EXPECT_FALSE(second);
  EXPECT_EQ(SoundManager::Instance, hub);
  EXPECT_TRUE(hub->Owner().IsKeptAcrossScenes());
}

}  // namespace
