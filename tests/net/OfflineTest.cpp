/*
 * Runs lobby, room, object creation and remote calls on a single device in offline mode, with no
 * rig and no service. Requests are made on the client, a stepped frame lets them take effect, and
 * the recorder and probe show what the game would have heard.
 */
#include <gtest/gtest.h>

#include "net/LoopbackRig.hpp"
#include "platform/net/NetworkClient.hpp"
#include "support/TestDevice.hpp"

namespace {
using net_testing::CallProbe;
using net_testing::NoticeRecorder;
using net_testing::ProbeOf;
using platform::Delivery;

TEST(Offline, EverythingRunsLocallyWithNoServiceAtAll) {
  platform::App device(testing_support::QuietConfig());
  net_testing::RegisterPlayerTemplate(device);
  auto& notices = device.GetScene().CreateObject("Notices").AddComponent<NoticeRecorder>();
  platform::NetworkClient& client = device.Network();
  client.SetOfflineMode(true);
  EXPECT_TRUE(client.IsConnected());
  EXPECT_EQ(client.PlayersOnline(), 1);
  // Offline mode already counts as connected, so a real connection attempt is turned down.
  EXPECT_FALSE(client.ConnectUsingSettings("1.2"));

  const auto lobby = platform::MakeLobby("Pairs1");
  client.JoinLobby(lobby);
  device.Step(testing_support::kFrame);
  EXPECT_TRUE(client.InLobby());
  EXPECT_EQ(client.CurrentLobby(), lobby);
  client.JoinRandomRoom();
  device.Step(testing_support::kFrame);
  EXPECT_TRUE(client.InRoom());
  EXPECT_EQ(client.RoomPlayerCount(), 1);
  EXPECT_EQ(notices.notices, (std::vector<std::string>{"joined lobby", "joined room"}));

  platform::GameObject* player = client.Instantiate("Player", {}, {1, 0, 0, 0});
  ASSERT_NE(player, nullptr);
  platform::NetworkView& view = *player->GetComponent<platform::NetworkView>();
  EXPECT_TRUE(view.IsMine());
  platform::RemoteCall(view, "Note_RPC", Delivery::All, "all");
  platform::RemoteCall(view, "Note_RPC", Delivery::OthersBuffered, "others");
  platform::RemoteCall(view, "Note_RPC", Delivery::Owner, "owner");
  // The lone player is actor 1 and owns the view, so "all" and "owner" run here, while "others"
  // has nobody to reach and leaves no line.
  EXPECT_EQ(ProbeOf(player)->calls,
            (std::vector<std::string>{"created from 0", "Note all from 1", "Note owner from 1"}));

  client.LeaveRoom();
  device.Step(testing_support::kFrame);
  EXPECT_FALSE(client.InRoom());
  // Leaving puts the device back at the connected stage, which is announced with the same notice
  // as a fresh connection.
  EXPECT_EQ(notices.notices.back(), "connected");
}

}  // namespace
