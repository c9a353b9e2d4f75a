/*
 * Hands a device over to an address where nothing listens and checks that it finds its way back.
 * The stub directory answers the random join with a handoff, the link to that address fails, and
 * the device returns to its lobby on the first service. The game should hear a single failed join
 * and no disconnect.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "net/LoopbackRig.hpp"
#include "platform/net/NetworkClient.hpp"
#include "support/StubDirectory.hpp"

namespace {

// A loopback port nobody listens on: connecting there is refused at once.
std::uint16_t ClosedPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port is still zero, so the system picks a free one and getsockname reads back which.
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

TEST(NodeMove, ADeviceSentToANodeThatIsGoneComesBackToItsLobbyWithTheRequestFailed) {
  support::StubDirectory directory;
  directory.elsewhere = server::Handoff{.address = "ws://127.0.0.1:" + std::to_string(ClosedPort()), .ticket = "t"};
  net_testing::LoopbackRig rig(1, {}, &directory);
  const auto lobby = platform::MakeLobby("Pairs1");
  ASSERT_TRUE(rig.Connect(0));
  rig.Client(0).JoinLobby(lobby);
  ASSERT_TRUE(rig.RunUntil([&] { return rig.Client(0).InLobby(); }));
  rig.Client(0).JoinRandomRoom();

  ASSERT_TRUE(rig.RunUntil([&] { return rig.Notices(0).Heard("random failed"); }));
  EXPECT_EQ(rig.Notices(0).notices, (std::vector<std::string>{"connected", "joined lobby", "random failed"}))
      << "neither the failed link nor the way back is seen";
  EXPECT_EQ(rig.Notices(0).failureCodes, std::vector<int>{platform::kTicketRefused});
  EXPECT_TRUE(rig.Client(0).InLobby());
  EXPECT_EQ(rig.Client(0).CurrentLobby(), lobby);
  // The service is asked as well, because the client's own state would not show that both sides
  // agree.
  EXPECT_EQ(rig.Server().Service().Metrics().playersByLobby["Pairs1"], 1u) << "back in its lobby on the service";
}

}  // namespace
