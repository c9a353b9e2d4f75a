/*
 * Checks the game's clips by their samples: length, loudness, clean starts and ends, and a music
 * loop without a seam. The fixture installs the clips into a library with a quiet log, and the
 * tests fetch them by name and scan them with Peak. The last tests cover the library itself:
 * sharing, replacing a clip and asking for an unknown name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "art/GameClips.hpp"
#include "platform/audio/ClipLibrary.hpp"
#include "platform/core/Log.hpp"

namespace {

using platform::AudioClip;
using platform::ClipLibrary;

// Finds the largest absolute sample between two times in seconds. Times become whole frames first
// and are then multiplied by the channel count, so a stereo window starting at 1 s begins at
// sample kSampleRate * 2, on a frame boundary. The end is cut to the clip's length, and a window
// wholly past it gives 0. Times must not be negative, because they are cast to an unsigned type.
float Peak(const AudioClip& clip, double from, double to) {
  const auto width = static_cast<std::size_t>(clip.channels);
  const auto first = static_cast<std::size_t>(from * AudioClip::kSampleRate) * width;
  const auto last = std::min(clip.samples.size(), static_cast<std::size_t>(to * AudioClip::kSampleRate) * width);
  float peak = 0.0f;
  for (std::size_t i = first; i < last; ++i) peak = std::max(peak, std::abs(clip.samples[i]));
  return peak;
}

class ClipLibraryTest : public ::testing::Test {
 protected:
  ClipLibraryTest() {
    log.SetEcho(false);
    art::GameClips::Install(clips);
  }

  // Declared before clips, which is built with it; members are destroyed in reverse, so the log
  // also outlives the library.
  platform::Log log;
  ClipLibrary clips{log};
};

struct EffectCase {
  std::string_view name;
  double maxSeconds;
};

TEST_F(ClipLibraryTest, EffectsAreShortLoudUnclippedAndEndInSilence) {
  for (const EffectCase& effect :
       {EffectCase{art::GameClips::kBallClick, 0.1}, EffectCase{art::GameClips::kCushionThud, 0.3},
        EffectCase{art::GameClips::kCueStrike, 0.2}, EffectCase{art::GameClips::kPocketDrop, 0.8},
        EffectCase{art::GameClips::kButtonTap, 0.1}}) {
    SCOPED_TRACE(effect.name);
    const platform::AudioClipPtr clip = clips.Get(effect.name);
    // An assertion that stops the test, since the lines below dereference the clip.
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, effect.name);
    EXPECT_GT(clip->Duration(), 0.05);
    EXPECT_LE(clip->Duration(), effect.maxSeconds);
    const float peak = Peak(*clip, 0.0, clip->Duration());
    EXPECT_GT(peak, 0.4f);
    EXPECT_LT(peak, 0.8f) << "headroom for sounds that overlap";
    EXPECT_LT(std::abs(clip->samples.front()), 0.01f) << "starts without a step";
    EXPECT_LT(std::abs(clip->samples.back()), 0.01f) << "ends without a step";
  }
}

TEST_F(ClipLibraryTest, ClickIsSharp) {
  const AudioClip& click = *clips.Get(art::GameClips::kBallClick);
  const float peak = Peak(click, 0.0, click.Duration());
  // Exact equality works because both scans must find the very same sample.
  EXPECT_EQ(Peak(click, 0.0, 0.005), peak) << "the loudest moment is in the first few milliseconds";
  EXPECT_LT(Peak(click, 0.04, 0.09), 0.1f * peak) << "and it is over soon after";
}

TEST_F(ClipLibraryTest, MusicIsAStereoLoopOfHalfAMinuteWithoutASeam) {
  const AudioClip& music = *clips.Get(art::GameClips::kMusic);
  ASSERT_EQ(music.channels, 2);
  EXPECT_GE(music.Duration(), 30.0);
  EXPECT_LT(Peak(music, 0.0, music.Duration()), 0.9f);
  for (double second = 0.0; second + 1.0 < music.Duration(); second += 1.0) {
    EXPECT_GT(Peak(music, second, second + 1.0), 0.1f) << "no silent second at " << second;
  }
  // The step from the last frame back to the first is no bigger than steps inside the music.
  float largestStep = 0.0f;
  // Samples alternate left and right, so the previous sample of the same side is two back;
  // comparing with i - 1 would measure the difference between the sides.
  for (std::size_t i = 2; i < music.samples.size(); ++i) {
    largestStep = std::max(largestStep, std::abs(music.samples[i] - music.samples[i - 2]));
  }
  for (int side = 0; side < 2; ++side) {
    const float seam = std::abs(music.At(0, side) - music.At(music.Frames() - 1, side));
    EXPECT_LT(seam, largestStep * 0.5f) << "side " << side;
  }
}

TEST_F(ClipLibraryTest, ClipsAreSharedAndAddedClipsWin) {
  // Compares pointers: two requests must give the same clip object, not equal copies.
  EXPECT_EQ(clips.Get(art::GameClips::kCueStrike), clips.Get(art::GameClips::kCueStrike));
  auto own = std::make_shared<const AudioClip>(AudioClip{.name = "CueStrike", .samples = {0.1f, 0.2f}});
  // The built-in clip has already been fetched under this name, so the added one must also
  // displace a clip the library has handed out.
  clips.Add(own);
  EXPECT_EQ(clips.Get(art::GameClips::kCueStrike), own);
}

TEST_F(ClipLibraryTest, UnknownNameGivesNoClipAndALogLine) {
  EXPECT_EQ(clips.Get("Fanfare"), nullptr);
  // Stops here on an empty log, because calling back() on an empty container is undefined.
  ASSERT_FALSE(log.Recent().empty());
  EXPECT_NE(log.Recent().back().text.find("Fanfare"), std::string::npos);
}

}  // namespace
