/*
 * Checks how counters that only grow are turned into per-second rates, and how those rates reach
 * the screen. The first test feeds hand-made samples to a meter, the second formats fixed figures
 * through the renderer's text, and the third connects a loopback client and waits for a measured
 * round trip. Sample times must rise, since a window is measured from the sample that opened it.
 */
#include <gtest/gtest.h>

#include <string>

#include "LoopbackRig.hpp"
#include "platform/net/TrafficMeter.hpp"
#include "platform/render/Renderer.hpp"

namespace {

using platform::NetworkCounters;
using platform::TrafficMeter;

TEST(TrafficMeter, EachWholeSecondOfCountersBecomesTheRatesUntilTheNextEnds) {
  TrafficMeter meter;
  // The first sample is only the baseline: its totals, such as 100 sent, must not count as
  // traffic.
  meter.Sample({.sent = 100, .bytesSent = 5000, .bytesReceived = 9000, .received = 40}, std::nullopt, 10.0);
  meter.Sample({.sent = 110, .bytesSent = 5500, .bytesReceived = 9900, .received = 44}, std::nullopt, 10.6);
  EXPECT_EQ(meter.Rates().messagesOut, 0.0) << "no whole second yet";

  // The window from 10.0 to 11.0 closes here: (130 - 100) / 1.0 = 30 messages out, and 10000 -
  // 9000 = 1000 bytes in. The sample at 10.6 did not restart it.
  meter.Sample({.sent = 130, .bytesSent = 6000, .bytesReceived = 10000, .received = 50}, 0.04, 11.0);
  EXPECT_DOUBLE_EQ(meter.Rates().messagesOut, 30.0);
  EXPECT_DOUBLE_EQ(meter.Rates().messagesIn, 10.0);
  EXPECT_DOUBLE_EQ(meter.Rates().bytesOut, 1000.0);
  EXPECT_DOUBLE_EQ(meter.Rates().bytesIn, 1000.0);
  EXPECT_EQ(meter.Rates().roundTripSeconds, 0.04);

  // Half a second later the figures stand; a long frame's window is divided by its length.
  meter.Sample({.sent = 140, .bytesSent = 6000, .bytesReceived = 10000, .received = 50}, 0.04, 11.5);
  EXPECT_DOUBLE_EQ(meter.Rates().messagesOut, 30.0);
  // This window opened at 11.0, so it lasts two seconds: (160 - 130) / 2 = 15.
  meter.Sample({.sent = 160, .bytesSent = 6000, .bytesReceived = 10000, .received = 50}, 0.05, 13.0);
  EXPECT_DOUBLE_EQ(meter.Rates().messagesOut, 15.0);
  EXPECT_DOUBLE_EQ(meter.Rates().messagesIn, 0.0);
  EXPECT_EQ(meter.Rates().roundTripSeconds, 0.05);
}

TEST(TrafficMeter, TheOverlayShowsEachWayAndTheRoundTrip) {
  platform::FrameStats stats{.network = {.messagesOut = 12, .messagesIn = 30, .bytesOut = 1500, .bytesIn = 24300}};
  EXPECT_NE(platform::Renderer::StatsText(stats, 0.0).find("net out 12 msg/s 1500 B/s   in 30 msg/s 24300 B/s   rtt -"),
            std::string::npos);
  stats.network.roundTripSeconds = 0.034;
  EXPECT_NE(platform::Renderer::StatsText(stats, 0.0).find("rtt 34 ms"), std::string::npos);
}

TEST(TrafficMeter, APingsAnswerGivesTheRoundTripOnTheDevicesClock) {
  net_testing::LoopbackRig rig(1);
  EXPECT_FALSE(rig.Client(0).RoundTripSeconds());
  ASSERT_TRUE(rig.Connect(0));
  const double connectedAt = rig.Device(0).GetClock().Now();
  ASSERT_TRUE(rig.RunUntil([&] { return rig.Client(0).RoundTripSeconds().has_value(); }, 600));
  // The ping went out after the connection and its answer came at least a frame later.
  EXPECT_GE(*rig.Client(0).RoundTripSeconds(), testing_support::kFrame * 0.5);
  EXPECT_LE(*rig.Client(0).RoundTripSeconds(), rig.Device(0).GetClock().Now() - connectedAt);
}

}  // namespace
