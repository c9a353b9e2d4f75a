// The break is the loudest moment of a match: sixteen balls clicking at once. Mixed down headless,
// it stays below full scale (the mix has a limiter) while its clicks are still loud.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "economy/SavedData.hpp"
#include "offline/Autoplay.hpp"
#include "offline/AutoplaySession.hpp"
#include "platform/App.hpp"
#include "platform/audio/Limiter.hpp"
#include "scenes/SceneCatalog.hpp"
#include "support/TestDevice.hpp"

namespace {

TEST(BreakMixTest, TheMixedBreakStaysBelowFullScale) {
  platform::App app{testing_support::QuietConfig()};
  scenes::SceneCatalog::Register(app.Scenes().Table());
  economy::SavedData::SaveUsername(app.Store(), "Bot");
  economy::SavedData::SaveCoins(app.Store(), 1000);
  offline::Autoplay::Install(app);
  app.StartScene("AI");
  testing_support::RunFor(app, 20.0);
  const std::vector<float> mix = app.GetAudio().Recorder()->MixDown(app.GetClock().Now());
  float peak = 0.0f;
  std::size_t atFullScale = 0;
  for (const float sample : mix) {
    peak = std::max(peak, std::abs(sample));
    if (std::abs(sample) >= 1.0f) ++atFullScale;
  }
  EXPECT_EQ(atFullScale, 0u);
  EXPECT_LE(peak, platform::Limiter::kCeiling);
  EXPECT_GT(peak, 0.5f) << "the break is still loud";
}

// A lone spike over a steady tone: the spike comes down to the ceiling, the gain eases in and out
// of it without a step, and the tone away from it is left as it was.
TEST(BreakMixTest, TheLimiterTouchesOnlyTheSurroundingsOfAPeak) {
  constexpr int kRate = 44100;
  std::vector<float> mono(kRate, 0.5f);
  mono[kRate / 2] = 2.0f;
  platform::Limiter::Apply(mono, 1, kRate);
  EXPECT_FLOAT_EQ(mono[kRate / 2], platform::Limiter::kCeiling);
  EXPECT_FLOAT_EQ(mono[kRate / 2 - kRate / 100], 0.5f) << "10 ms before: past the attack";
  EXPECT_FLOAT_EQ(mono[kRate / 2 + kRate / 5], 0.5f) << "200 ms after: past the release";
  float steepest = 0.0f;
  for (int i = 1; i < kRate; ++i) {
    if (i == kRate / 2 || i == kRate / 2 + 1) continue;
    steepest = std::max(steepest, std::abs(mono[i] - mono[i - 1]));
  }
  EXPECT_LT(steepest, 0.01f) << "the gain glides, it does not jump";
}

}  // namespace
