/*
 * Tests the AudioSource component on an app whose recorder logs plays instead of sounding them.
 * Each log entry holds the clip, the volume and the time on the app's virtual clock, which RunFor
 * advances, so clip ends and pauses can be checked exactly without waiting. MakeSource supplies a
 * source with a short constant tone, and tests change its clip or loop flag as needed.
 */
#include <gtest/gtest.h>

#include "TestClips.hpp"
#include "art/GameArt.hpp"
#include "art/GameClips.hpp"
#include "platform/App.hpp"
#include "platform/audio/AudioSource.hpp"
#include "support/TestDevice.hpp"

namespace {

using platform::App;
using platform::AudioSource;
using testing_support::RunFor;

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() { art::GameArt::Install(app); }

  // Each call creates a new object, so two sources in one test play independently.
  AudioSource& MakeSource(double seconds = 0.5, bool loop = false) {
    AudioSource& source = app.GetScene().CreateObject("Ball").AddComponent<AudioSource>();
    source.clip = audio_test::Level("Tone", seconds, 0.5f);
    source.loop = loop;
    return source;
  }
  // Relies on the recorder being present, which the first test below asserts.
  const std::vector<platform::PlayRecord>& Plays() { return app.GetAudio().Recorder()->Plays(); }

  App app{testing_support::QuietConfig()};
};

TEST_F(AudioSourceTest, HeadlessRunRecordsInsteadOfPlayingAloud) { ASSERT_NE(app.GetAudio().Recorder(), nullptr); }

TEST_F(AudioSourceTest, FasterContactRecordsLouderClick) {
  AudioSource& source = MakeSource();
  source.clip = app.GetAudio().Clips().Get(art::GameClips::kBallClick);
  RunFor(app, 1.0);
  source.PlayClick(3.0f);
  RunFor(app, 0.5);
  source.PlayClick(12.0f);
  // Faster than the full-impact speed, to show that the volume stops at 1 instead of growing
  // further.
  source.PlayClick(AudioSource::kFullImpactSpeed + 10.0f);

  ASSERT_EQ(Plays().size(), 3u);
  EXPECT_EQ(Plays()[0].clip, "Click");
  EXPECT_NEAR(Plays()[0].time, 1.0, 1e-6);
  // The first click came at 1.0 s and another 0.5 s was run before the second.
  EXPECT_NEAR(Plays()[1].time, 1.5, 1e-6);
  EXPECT_GT(Plays()[0].volume, 0.0f);
  EXPECT_LT(Plays()[0].volume, Plays()[1].volume);
  EXPECT_LT(Plays()[1].volume, Plays()[2].volume);
  EXPECT_FLOAT_EQ(Plays()[2].volume, 1.0f);
}

TEST_F(AudioSourceTest, ClickVolumeFollowsSpeedAndSourceVolume) {
  EXPECT_FLOAT_EQ(AudioSource::ImpactVolume(0.0f), 0.0f);
  EXPECT_FLOAT_EQ(AudioSource::ImpactVolume(-5.0f), 0.0f);
  EXPECT_FLOAT_EQ(AudioSource::ImpactVolume(AudioSource::kFullImpactSpeed), 1.0f);
  float previous = 0.0f;
  // Compares each speed with the one before it, so the curve must rise strictly up to the
  // full-impact speed, with no flat stretch.
  for (float speed = 1.0f; speed <= AudioSource::kFullImpactSpeed; speed += 1.0f) {
    EXPECT_GT(AudioSource::ImpactVolume(speed), previous) << speed;
    previous = AudioSource::ImpactVolume(speed);
  }
  AudioSource& source = MakeSource();
  source.SetVolume(0.5f);
  source.PlayClick(AudioSource::kFullImpactSpeed);
  // Full impact gives 1.0, scaled by the source's own volume of 0.5.
  EXPECT_FLOAT_EQ(Plays().back().volume, 0.5f);
}

TEST_F(AudioSourceTest, DisabledOrHiddenSourceStaysSilent) {
  AudioSource& source = MakeSource();
  source.SetEnabled(false);
  source.Play();
  source.PlayClick(10.0f);
  EXPECT_FALSE(source.IsPlaying());

  source.SetEnabled(true);
  source.GetObject().SetActive(false);
  source.Play();
  // Covers all three calls above: a play and a click while disabled, and a play while the object
  // was inactive.
  EXPECT_TRUE(Plays().empty());

  source.GetObject().SetActive(true);
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(Plays().size(), 1u);
}

TEST_F(AudioSourceTest, DisablingDoesNotCutAPlayUnderWay) {
  AudioSource& source = MakeSource();
  source.Play();
  // Being enabled matters when a play begins. The frames run afterwards would expose a check that
  // stopped a sound already under way.
  source.SetEnabled(false);
  RunFor(app, 0.1);
  EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndResumeGoesOn) {
  AudioSource& source = MakeSource(0.5);
  source.Play();
  RunFor(app, 0.3);
  source.Pause();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(source.IsPaused());

  // Ten times the clip's length, so the clip would be over on resuming if the pause did not hold
  // its place.
  RunFor(app, 5.0);
  source.Resume();
  EXPECT_TRUE(source.IsPlaying());
  // 0.3 s and 0.15 s make 0.45 s, still inside the 0.5 s clip; the next 0.1 s brings it to 0.55 s,
  // past the end.
  RunFor(app, 0.15);
  EXPECT_TRUE(source.IsPlaying());
  RunFor(app, 0.1);
  EXPECT_FALSE(source.IsPlaying()) << "0.3 s before the pause and 0.25 s after it outlast a 0.5 s clip";
  EXPECT_EQ(Plays().size(), 1u) << "resuming is not a new play";
}

TEST_F(AudioSourceTest, PauseAndResumeWithoutAPlayDoNothing) {
  AudioSource& source = MakeSource();
  source.Pause();
  source.Resume();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_FALSE(source.IsPaused());
  EXPECT_TRUE(Plays().empty());
}

TEST_F(AudioSourceTest, ClipEndsOnTheVirtualClockUnlessItLoops) {
  AudioSource& once = MakeSource(0.5, false);
  AudioSource& looped = MakeSource(0.5, true);
  once.Play();
  looped.Play();
  // Four clip lengths: the single play is long over, while the looped one goes on until it is
  // stopped.
  RunFor(app, 2.0);
  EXPECT_FALSE(once.IsPlaying());
  EXPECT_TRUE(looped.IsPlaying());
  looped.Stop();
  EXPECT_FALSE(looped.IsPlaying());
}

TEST_F(AudioSourceTest, PlayAgainRestartsAndDestroyStops) {
  AudioSource& source = MakeSource(0.5);
  source.Play();
  RunFor(app, 0.4);
  source.Play();
  // 0.8 s have passed since the first play but only 0.4 s since the second, so the 0.5 s clip
  // sounds only if it was restarted.
  RunFor(app, 0.4);
  EXPECT_TRUE(source.IsPlaying()) << "the second play starts the clip from the beginning";

  // Looping means that the sound would not end by itself, so silence later can only come from the
  // destruction.
  source.loop = true;
  source.Play();
  app.GetScene().Destroy(source.GetObject());
  app.Step(testing_support::kFrame);
  const std::vector<float> mix = app.GetAudio().Recorder()->MixDown(app.GetClock().Now() + 1.0);
  // The mix holds two samples per frame, hence the doubled index. The point checked lies half a
  // second after the destruction, within the extra second that was mixed.
  EXPECT_EQ(mix[audio_test::FrameAt(app.GetClock().Now() + 0.5) * 2], 0.0f) << "a destroyed source is silent";
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheObjectWakes) {
  platform::GameObject& object = app.GetScene().CreateObject("Speaker");
  // Deactivated before any frame runs, so the object has not yet woken when the source is added
  // and set up.
  object.SetActive(false);
  AudioSource& source = object.AddComponent<AudioSource>();
  source.clip = audio_test::Level("Tone", 1.0, 0.5f);
  source.playOnAwake = true;
  app.Step(testing_support::kFrame);
  EXPECT_TRUE(Plays().empty());
  object.SetActive(true);
  app.Step(testing_support::kFrame);
  EXPECT_TRUE(source.IsPlaying());
}

}  // namespace
