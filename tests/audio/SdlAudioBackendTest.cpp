/*
 * Drives the real SDL back end through the voice ids that Play returns. The tests check the states
 * a voice passes through, how music and effects share channels, and that an id loses its power
 * once its voice has stopped. Every voice loops, so none can end by itself while a test is asking
 * about it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "TestClips.hpp"
#include "platform/audio/SdlAudioBackend.hpp"
#include "platform/core/Log.hpp"

namespace {

using platform::PlayRequest;
using platform::SdlAudioBackend;

// SDL's dummy driver mixes into nothing, so the real back end runs on a machine without speakers.
// Only states that hold the moment a call returns are checked, never how far a clip has got.
class SdlAudioBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // This must come before Open, because SDL picks its audio driver when audio is initialised.
    // The final 1 replaces a value already set in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    log.SetEcho(false);
    backend = SdlAudioBackend::Open(log);
    // A skip in SetUp also keeps the test body from running, so the tests may use backend without
    // a null check.
    if (!backend) GTEST_SKIP() << "SDL's dummy audio driver is not available";
  }

  // Declared ahead of backend, so it is destroyed after the back end that was opened with it.
  platform::Log log;
  std::unique_ptr<SdlAudioBackend> backend;
  platform::AudioClipPtr tone = audio_test::Level("Tone", 1.0, 0.5f);
};

TEST_F(SdlAudioBackendTest, VoicePausesResumesAndStops) {
  const platform::VoiceId voice = backend->Play({.clip = tone, .loop = true});
  ASSERT_NE(voice, platform::kNoVoice);
  EXPECT_TRUE(backend->IsPlaying(voice));
  backend->Pause(voice);
  EXPECT_TRUE(backend->IsPaused(voice));
  EXPECT_FALSE(backend->IsPlaying(voice));
  backend->Resume(voice);
  EXPECT_TRUE(backend->IsPlaying(voice));
  backend->Stop(voice);
  EXPECT_FALSE(backend->IsPlaying(voice));
  EXPECT_FALSE(backend->IsPaused(voice));
}

TEST_F(SdlAudioBackendTest, NewMusicTakesTheMusicChannel) {
  const platform::VoiceId first = backend->Play({.clip = tone, .loop = true, .music = true});
  const platform::VoiceId second = backend->Play({.clip = tone, .loop = true, .music = true});
  EXPECT_FALSE(backend->IsPlaying(first));
  EXPECT_TRUE(backend->IsPlaying(second));
}

TEST_F(SdlAudioBackendTest, FullChannelsRefuseNewVoicesWithoutDisturbingOldOnes) {
  std::vector<platform::VoiceId> voices;
  // Forty looping voices are more than the effect channels can hold. The first gets a channel and
  // the last gets kNoVoice, and looping keeps a channel from falling free in between.
  for (int i = 0; i < 40; ++i) voices.push_back(backend->Play({.clip = tone, .loop = true}));
  EXPECT_NE(voices.front(), platform::kNoVoice);
  EXPECT_EQ(voices.back(), platform::kNoVoice);
  EXPECT_TRUE(backend->IsPlaying(voices.front()));
  // The last id is kNoVoice here, so this also checks that stopping it leaves real voices alone.
  backend->Stop(voices.back());
  EXPECT_TRUE(backend->IsPlaying(voices.front()));
  const platform::VoiceId music = backend->Play({.clip = tone, .loop = true, .music = true});
  EXPECT_TRUE(backend->IsPlaying(music)) << "the music channel is kept free of effects";
}

TEST_F(SdlAudioBackendTest, StoppedVoiceDoesNotControlTheNextVoiceOnItsChannel) {
  const platform::VoiceId old = backend->Play({.clip = tone, .loop = true});
  backend->Stop(old);
  const platform::VoiceId fresh = backend->Play({.clip = tone, .loop = true});
  // The old id must match nothing, even if its channel now belongs to the fresh voice.
  backend->Pause(old);
  EXPECT_TRUE(backend->IsPlaying(fresh));
  EXPECT_FALSE(backend->IsPlaying(old));
}

}  // namespace
