/*
 * Checks that a device with no service to reach starts one inside the process, and that a second
 * device given the same port then uses it. FreePort picks the port, both devices get it along with
 * a starter, and PollUntil steps one device at a time until it connects.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "net/LoopbackRig.hpp"
#include "platform/net/NetworkClient.hpp"
#include "server/EmbeddedServer.hpp"
#include "support/TestDevice.hpp"

namespace {

// The service runs on its own thread here, so waiting is polling with a bounded number of tries.
bool PollUntil(platform::App& device, const std::function<bool()>& done) {
  for (int i = 0; i < 5000 && !done(); ++i) {
    device.Step(testing_support::kFrame);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

// Port 0 lets the system choose, and the probe server is destroyed on return so that the embedded
// one can bind the same number. A result of 0 means the probe did not start.
std::uint16_t FreePort() {
  platform::NetLoop loop;
  platform::Log log;
  server::ServerConfig config;
  config.host = {.address = "127.0.0.1", .port = 0};
  server::RoomServer probe(config, loop, log);
  std::string error;
  return probe.Start(error) ? probe.Port() : 0;
}

TEST(EmbeddedService, StartsInProcessWhenNoneAnswersAndASecondDeviceUsesIt) {
  const std::uint16_t port = FreePort();
  ASSERT_NE(port, 0);
  platform::App first(testing_support::QuietConfig());
  platform::App second(testing_support::QuietConfig());
  for (platform::App* device : {&first, &second}) {
    device->Network().Settings().localPort = port;
    device->Network().SetLocalServiceStarter(server::EmbeddedServer::Starter());
  }
  ASSERT_TRUE(first.Network().ConnectUsingSettings("1.2"));
  ASSERT_TRUE(PollUntil(first, [&] { return first.Network().IsConnected(); }));
  EXPECT_TRUE(first.Network().RunsLocalService());

  ASSERT_TRUE(second.Network().ConnectUsingSettings("1.2"));
  // The first device is not stepped during this wait; its service answers from its own thread.
  ASSERT_TRUE(PollUntil(second, [&] { return second.Network().IsConnected(); }));
  EXPECT_FALSE(second.Network().RunsLocalService()) << "the first device's service answered";
  EXPECT_EQ(second.Network().PlayersOnline(), 2);
}

}  // namespace
