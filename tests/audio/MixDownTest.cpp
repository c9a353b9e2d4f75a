/*
 * Plays sources on a headless app's virtual clock, then renders the recorded plays to samples and
 * checks what sounds at chosen moments. Mix renders from the start up to the present, so its
 * length follows the time a test has run. Samples are interleaved stereo: FrameAt(t) * 2 is the
 * left sample at time t, and one more is the right. The WAV test writes the same kind of mix to
 * disk and reads it back with a small parser of its own.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "TestClips.hpp"
#include "art/GameArt.hpp"
#include "art/GameClips.hpp"
#include "platform/App.hpp"
#include "platform/audio/AudioSource.hpp"
#include "support/TestDevice.hpp"

namespace {

using audio_test::FrameAt;
using platform::App;
using platform::AudioSource;
using testing_support::RunFor;

struct Wav {
  int channels = 0;
  int sampleRate = 0;
  std::vector<std::int16_t> samples;
};

// Builds a little-endian number starting from its highest byte. The bytes 44 AC 00 00 give 0, 0,
// AC and then AC44, which is 44100. The cast to unsigned char keeps bytes of 80 and above from
// being sign-extended. The caller must make sure four bytes are there.
std::uint32_t U32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i)
    value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

// Accepts just the plain layout with a 44-byte header. A bad start leaves the result at its zero
// defaults; a data chunk that is misplaced or of the wrong size leaves the samples empty, so the
// caller's checks fail.
Wav ReadWav(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Wav wav;
  if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 8, "WAVEfmt ") != 0) return wav;
  // The channel count is 16 bits wide; the upper half of this read already belongs to the sample
  // rate and is masked off.
  wav.channels = static_cast<int>(U32(bytes, 22) & 0xFFFF);
  wav.sampleRate = static_cast<int>(U32(bytes, 24));
  const std::uint32_t dataBytes = U32(bytes, 40);
  if (bytes.compare(36, 4, "data") != 0 || bytes.size() != 44 + dataBytes) return wav;
  wav.samples.resize(dataBytes / 2);
  std::memcpy(wav.samples.data(), bytes.data() + 44, dataBytes);
  return wav;
}

class MixDownTest : public ::testing::Test {
 protected:
  MixDownTest() { art::GameArt::Install(app); }

  AudioSource& MakeSource(platform::AudioClipPtr clip) {
    AudioSource& source = app.GetScene().CreateObject("Speaker").AddComponent<AudioSource>();
    source.clip = std::move(clip);
    return source;
  }
  std::vector<float> Mix() { return app.GetAudio().Recorder()->MixDown(app.GetClock().Now()); }

  App app{testing_support::QuietConfig()};
  // The process id keeps tests running side by side apart. This is only a path; the folder does
  // not exist until a test creates it.
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("bs_audio_" + std::to_string(::getpid()));
};

TEST_F(MixDownTest, ClipsLandAtTheirPlayTimesAndOverlapsAdd) {
  AudioSource& low = MakeSource(audio_test::Level("Low", 1.0, 0.25f));
  AudioSource& high = MakeSource(audio_test::Level("High", 1.0, 0.5f));
  RunFor(app, 1.0);
  low.Play();
  RunFor(app, 0.5);
  high.SetVolume(0.5f);
  high.Play();
  RunFor(app, 2.0);

  const std::vector<float> mix = Mix();
  ASSERT_EQ(mix.size(), FrameAt(3.5) * 2);
  // The low clip sounds from 1.0 to 2.0 s at 0.25, the high one from 1.5 to 2.5 s at 0.5 * 0.5 =
  // 0.25. The five probes therefore find silence, one clip, both, one clip and silence.
  EXPECT_EQ(mix[FrameAt(0.9) * 2], 0.0f);
  EXPECT_FLOAT_EQ(mix[FrameAt(1.2) * 2], 0.25f);
  EXPECT_FLOAT_EQ(mix[FrameAt(1.7) * 2 + 1], 0.5f) << "both clips, the second at half volume";
  EXPECT_FLOAT_EQ(mix[FrameAt(2.2) * 2], 0.25f);
  EXPECT_EQ(mix[FrameAt(2.6) * 2], 0.0f);
}

TEST_F(MixDownTest, PauseLeavesAGapAndResumeContinuesTheClip) {
  AudioSource& source = MakeSource(audio_test::Level("Tone", 1.0, 0.5f));
  source.Play();
  RunFor(app, 0.5);
  source.Pause();
  RunFor(app, 1.0);
  source.Resume();
  RunFor(app, 1.0);

  const std::vector<float> mix = Mix();
  // The clip sounds from 0 to 0.5 s, rests until 1.5 s and plays its second half until 2.0 s.
  EXPECT_FLOAT_EQ(mix[FrameAt(0.4) * 2], 0.5f);
  EXPECT_EQ(mix[FrameAt(1.0) * 2], 0.0f);
  EXPECT_FLOAT_EQ(mix[FrameAt(1.9) * 2], 0.5f);
  EXPECT_EQ(mix[FrameAt(2.1) * 2], 0.0f) << "the clip's second half ended 0.5 s after the resume";
}

TEST_F(MixDownTest, LoopingVoiceWrapsAndVolumeChangesTakeEffectMidPlay) {
  AudioSource& source = MakeSource(audio_test::Level("Tone", 0.5, 0.5f));
  source.loop = true;
  source.Play();
  RunFor(app, 1.2);
  source.SetVolume(0.5f);
  RunFor(app, 0.5);

  const std::vector<float> mix = Mix();
  // The mix is rendered after the volume change at 1.2 s, yet the sound before it must keep its
  // old level. Both probes lie beyond the clip's 0.5 s, so they also need the loop to wrap.
  EXPECT_FLOAT_EQ(mix[FrameAt(1.1) * 2], 0.5f);
  EXPECT_FLOAT_EQ(mix[FrameAt(1.5) * 2], 0.25f);
}

TEST_F(MixDownTest, WavHoldsTheWholeRunWithTheClicksInIt) {
  AudioSource& source = MakeSource(app.GetAudio().Clips().Get(art::GameClips::kBallClick));
  RunFor(app, 1.0);
  source.PlayClick(15.0f);
  RunFor(app, 1.5);
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "run.wav").string();

  ASSERT_TRUE(app.GetAudio().WriteMixWav(path));
  const Wav wav = ReadWav(path);
  // Removed before the checks, so a failing assertion leaves nothing on disk.
  std::filesystem::remove_all(dir);

  EXPECT_EQ(wav.channels, 2);
  EXPECT_EQ(wav.sampleRate, platform::AudioClip::kSampleRate);
  ASSERT_EQ(wav.samples.size(), FrameAt(2.5) * 2);
  auto loudest = [&](double from, double to) {
    int peak = 0;
    // Covers both channels. Samples are widened to int before abs, so even -32768 has a positive
    // counterpart.
    for (std::size_t i = FrameAt(from) * 2; i < FrameAt(to) * 2; ++i)
      peak = std::max(peak, std::abs(int{wav.samples[i]}));
    return peak;
  };
  EXPECT_EQ(loudest(0.0, 1.0), 0);
  EXPECT_GT(loudest(1.0, 1.1), 3000);
  // Staying under 32767, the largest 16-bit value, shows that the click does not reach full scale.
  EXPECT_LT(loudest(1.0, 1.1), 32767);
  EXPECT_EQ(loudest(1.2, 2.5), 0);
}

TEST_F(MixDownTest, UnwritablePathIsRefusedWithALogLine) {
  // The folder is not created in this test, so opening the file has to fail.
  EXPECT_FALSE(app.GetAudio().WriteMixWav((dir / "missing" / "run.wav").string()));
  ASSERT_FALSE(app.GetLog().Recent().empty());
  EXPECT_NE(app.GetLog().Recent().back().text.find("cannot write"), std::string::npos);
}

}  // namespace
