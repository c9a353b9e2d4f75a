/*
 * Hands connection notices straight to the NetworkManager callbacks and checks which scene follows
 * and what the login screen then says. The parameterised table covers the scene changes; the tests
 * after it follow a disconnect reason into the note that "Login" shows. The last test checks that
 * lobbies can be compared by pointer, each belonging to one device.
 */
#include <gtest/gtest.h>

#include "FrontDevice.hpp"
#include "front/Login.hpp"
#include "front/NetworkManager.hpp"
#include "platform/net/NetworkClient.hpp"
#include "referee/MatchCalls.hpp"

namespace {

using front::NetworkManager;
using front_testing::FrontDevice;

enum class Notice { Connected, Disconnected };

// One row: the scene the notice arrives in, the notice, and the scene expected to be current a
// frame later.
struct NoticeCase {
  const char* scene;
  Notice notice;
  const char* expected;
};

class NoticeTable : public ::testing::TestWithParam<NoticeCase> {};

TEST_P(NoticeTable, ChangesSceneUnlessTheMatchIsCurrent) {
  const NoticeCase& c = GetParam();
  FrontDevice device;
  device.Start(c.scene);
  NetworkManager* network = device.app.GetScene().FindObjectOfType<NetworkManager>();
  // A scene may have no NetworkManager, such as the bare room FrontDevice can put in for "Game".
  // One is added there, so the notice can be delivered in each row's scene.
  if (!network) network = &device.app.GetScene().CreateObject("Network").AddComponent<NetworkManager>();
  if (c.notice == Notice::Connected) {
    network->OnConnectedToMaster();
  } else {
    network->OnDisconnected("test");
  }
  device.Frames(1);
  EXPECT_EQ(device.Current(), c.expected);
}

// A connection moves on only from "Login", and a lost one sends "Lobby" back to "Login". "Game"
// stays put for both notices.
INSTANTIATE_TEST_SUITE_P(Scenes, NoticeTable,
                         ::testing::Values(NoticeCase{"Login", Notice::Connected, "Main"},
                                           // Back from a match's room: the table choice stays.
                                           NoticeCase{"Lobby", Notice::Connected, "Lobby"},
                                           NoticeCase{"Game", Notice::Connected, "Game"},
                                           NoticeCase{"Lobby", Notice::Disconnected, "Login"},
                                           NoticeCase{"Game", Notice::Disconnected, "Game"}));

TEST(Notices, ALostServiceIsExplainedOnceOnTheLoginScreen) {
  FrontDevice device;
  device.Start("Lobby");
  device.app.GetScene().FindObjectOfType<NetworkManager>()->OnDisconnected("service went away");
  device.Frames(2);
  ASSERT_EQ(device.Current(), "Login");
  EXPECT_EQ(device.TextOf("Status"), front::Login::kDisconnectedNote);
  // The note crosses one scene change and is used up when shown, so a second start of "Login" must
  // have an empty status.
  device.Start("Login");
  EXPECT_EQ(device.TextOf("Status"), "");
}

TEST(Notices, TheServicesOwnReasonIsShownWhenItClosedTheConnection) {
  using platform::DisconnectCause;
  struct Case {
    DisconnectCause cause;
    std::string reason;
    std::string shown;
  };
  // This prefix marks a reason given by the service itself. It is replaced by kClosedNote before
  // the reason, except for kUpdateNeeded, which is shown bare. Without the prefix the raw reason
  // is dropped and the cause picks the note: "end of stream" with Lost gives kLostNote.
  const std::string closed = front::Login::kClosedByServicePrefix;
  const std::string tooLong = "the name is over 64 bytes or holds control characters";
  for (const Case& c : {Case{DisconnectCause::Unreachable, "connection refused", front::Login::kDisconnectedNote},
                        Case{DisconnectCause::Lost, "end of stream", front::Login::kLostNote},
                        Case{DisconnectCause::Unreachable, closed + tooLong, front::Login::kClosedNote + tooLong},
                        Case{DisconnectCause::Unreachable, closed + referee::MatchCalls::kUpdateNeeded,
                             referee::MatchCalls::kUpdateNeeded}}) {
    EXPECT_EQ(front::Login::NoteFor(c.cause, c.reason), c.shown) << c.reason;
  }
  // The same reason now takes the whole way, from the callback through the scene change to the
  // status text, which NoteFor alone does not cover.
  FrontDevice device;
  device.Start("Lobby");
  device.app.GetScene().FindObjectOfType<NetworkManager>()->OnDisconnected(closed + tooLong);
  device.Frames(2);
  ASSERT_EQ(device.Current(), "Login");
  EXPECT_EQ(device.TextOf("Status"), front::Login::kClosedNote + tooLong);
}

TEST(Lobbies, AreOnePerDeviceAndKeepTheirIdentity) {
  FrontDevice one;
  FrontDevice two;
  EXPECT_EQ(NetworkManager::Lobby(one.app, "Lobby1")->name, "Lobby1");
  EXPECT_EQ(NetworkManager::Lobby(one.app, "Lobby3")->name, "Lobby3");
  // Lobbies are compared by address: asking twice on one device gives the same object, while
  // another device or another name gives a different one.
  EXPECT_EQ(NetworkManager::Lobby(one.app, "Lobby1"), NetworkManager::Lobby(one.app, "Lobby1"));
  EXPECT_NE(NetworkManager::Lobby(one.app, "Lobby1"), NetworkManager::Lobby(two.app, "Lobby1"));
  EXPECT_NE(NetworkManager::Lobby(one.app, "Lobby1"), NetworkManager::Lobby(one.app, "Lobby2"));
}

}  // namespace
