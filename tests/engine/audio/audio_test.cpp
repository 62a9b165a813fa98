/*
 * Checks playback in two ways: by the state of a source over game time, and by the samples that
 * really reach a loopback speaker. The latter are compared with the decoded clip, so volume,
 * looping and silence are measured, not assumed. The last test holds the sound files themselves to
 * the loudness and loop rules that playback relies on.
 */
#include "engine/audio/audio.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/sound_file.h"
#include "support/test_game.h"

namespace engine {
namespace {

Ref<AudioSource> SpawnSource(const std::string& fields) { return Spawn("AudioSource: " + fields)->Get<AudioSource>(); }

float Peak(std::span<const float> samples) {
  float peak = 0;
  for (const float sample : samples) peak = std::max(peak, std::abs(sample));
  return peak;
}

// Dividing by 32768 maps 16-bit samples to the range from -1 to just below 1, the scale in which
// the speaker's output is compared.
std::vector<float> Decode(const Clip& clip) {
  SoundFile file(clip.File());
  std::vector<float> samples;
  for (const int16_t sample : file.Read(file.Frames())) samples.push_back(sample / 32768.0f);
  return samples;
}

TEST(Audio, ASilentClipTakesItsTimeAtAnyPitchAndTimeScale) {
  EmptyGame game;
  // Game time stands still from here on, yet the clip must still run out. It lasts about two
  // seconds, so at pitch 2 it ends between 0.9 and 1.1 seconds.
  Time::SetScale(0);
  const auto source = SpawnSource("{clip: sounds/no2, pitch: 2, playOnEnable: true}");
  game.Wait(0.9);
  EXPECT_TRUE(source->IsPlaying());
  game.Wait(0.2);
  EXPECT_FALSE(source->IsPlaying());

  source->SetLoop(true);
  source->Play();
  game.Wait(5);
  EXPECT_TRUE(source->IsPlaying());
  source->SetEnabled(false);
  // A disabled source ignores Play, even with a loop set.
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
}

TEST(Audio, BothPausesHoldThePlace) {
  EmptyGame game;
  const auto source = SpawnSource("{clip: sounds/no2, playOnEnable: true}");
  game.Wait(1);
  source->Pause();
  EXPECT_FALSE(source->IsPlaying());
  game.Wait(5);
  // Play after Pause goes on from the same place. One second was played before the pause, so the
  // two-second clip ends between 0.9 and 1.1 seconds after the global pause, and neither
  // five-second wait counts.
  source->Play();
  Audio::SetPaused(true);
  game.Wait(5);
  Audio::SetPaused(false);
  game.Wait(0.9);
  EXPECT_TRUE(source->IsPlaying());
  game.Wait(0.2);
  EXPECT_FALSE(source->IsPlaying());
}

class LoopbackAudio : public testing::Test {
 protected:
  LoopbackAudio() { Audio::SetSpeaker(speaker); }

  // Runs the game frame by frame and takes one frame's worth of sound after each, so that sources
  // are updated in step with what is heard.
  std::vector<float> Listen(double seconds) {
    std::vector<float> heard;
    for (int frame = 0; frame < RoundToInt(seconds * Time::kFramesPerSecond); ++frame) {
      game.RunFrames();
      std::ranges::copy(speaker->Render(Speaker::kLoopbackRate / Time::kFramesPerSecond), std::back_inserter(heard));
    }
    return heard;
  }

  EmptyGame game;
  std::shared_ptr<Speaker> speaker = Speaker::OpenLoopback();
};

TEST_F(LoopbackAudio, OneShotsOverlapAndScaleAboveOne) {
  const auto source = SpawnSource("{clip: sounds/countdown, volume: 0.8}");
  const float peak = Peak(Decode(*source->GetClip()));
  source->PlayOneShot(source->GetClip(), 2);
  source->PlayOneShot(source->GetClip(), 1);
  // Both shots start in the same frame, so their peaks add up: scales 2 and 1 at volume 0.8 make
  // 2.4 times the clip's peak.
  EXPECT_NEAR(Peak(Listen(0.5)), peak * 0.8f * 3, 0.01f);
  // One-shots sound beside the source's own clip and do not count as it playing.
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(LoopbackAudio, MutePauseAndDestructionSilence) {
  for (const std::string clip : {"sounds/no2", "music/full_throttle"}) {
    const auto source = SpawnSource("{loop: true, playOnEnable: true, clip: " + clip + "}");
    const auto isHeard = [&] {
      // The first 0.2 seconds are thrown away, so sound from before a change can't be taken for
      // its result.
      Listen(0.2);
      return Peak(Listen(0.2)) > 0.001f;
    };
    EXPECT_TRUE(isHeard()) << clip;
    source->SetMuted(true);
    EXPECT_FALSE(isHeard()) << clip;
    source->SetMuted(false);
    Audio::SetPaused(true);
    EXPECT_FALSE(isHeard()) << clip;
    Audio::SetPaused(false);
    EXPECT_TRUE(isHeard()) << clip;
    source->Owner().Destroy();
    EXPECT_FALSE(isHeard()) << clip;
  }
}

TEST_F(LoopbackAudio, AStreamedTuneLoopsToTheSampleOutlivesAStallAndEnds) {
  const auto source = SpawnSource("{clip: music/full_throttle, loop: true, playOnEnable: true}");
  const std::vector<float> tune = Decode(*source->GetClip());
  // One second more than the tune's length takes the recording across the loop point, where the
  // index below starts again at 0.
  const std::vector<float> heard = Listen(source->GetClip()->Length() + 1);
  float worst = 0;
  for (size_t i = 2000; i < heard.size(); ++i) worst = std::max(worst, std::abs(heard[i] - tune[i % tune.size()]));
  EXPECT_LT(worst, 0.001f);

  // Five seconds are drained without a game frame, so nothing can feed the stream meanwhile. It
  // has to recover and be heard again afterwards.
  speaker->Render(5 * Speaker::kLoopbackRate);
  EXPECT_GT(Peak(Listen(0.5)), 0.01f);

  source->SetLoop(false);
  Listen(source->GetClip()->Length());
  EXPECT_FALSE(source->IsPlaying());
}

TEST(BakedSounds, LeaveHeadroomAndLoopWithoutAClick) {
  EmptyGame game;
  for (const std::string& path : Assets::List("")) {
    const bool isTune = path.starts_with("music/");
    if (!isTune && !path.starts_with("sounds/")) continue;
    const bool isEngine = ToLower(path).starts_with("sounds/engine");
    const auto clip = Assets::Load<Clip>(path);
    const std::vector<float> samples = Decode(*clip);
    // Engines play at 0.3 times a factor of at most 3; every other effect may be scaled by 3.
    EXPECT_THAT(Peak(samples), testing::AllOf(testing::Gt(0.1f), testing::Lt(isTune || isEngine ? 0.9f : 1.0f / 3)))
        << path;
    EXPECT_TRUE(!isTune || clip->Length() >= 45) << path;
    // Only clips that are played in a loop need a matching end and start.
    if (!isTune && !isEngine && path != "sounds/no2") continue;

    // Samples of the two channels alternate, so neighbours in one channel are two apart. The jump
    // from the last sample back to the first may be at most half as steep again as the steepest
    // step near the end; a bigger one would be heard as a click.
    float steepest = 0;
    for (size_t i = samples.size() - 8000; i < samples.size(); ++i) {
      steepest = std::max(steepest, std::abs(samples[i] - samples[i - 2]));
    }
    EXPECT_LE(std::abs(samples[0] - samples[samples.size() - 2]), steepest * 1.5f) << path;
  }
}

}  // namespace
}  // namespace engine
