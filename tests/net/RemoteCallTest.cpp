/*
 * Exercises remote calls, state updates and networked objects between two devices sharing a room.
 * The fixture gives each device a player object, and each test acts through one device's view and
 * reads the probe on the other device's copy. Both sides know an object by the same view id, which
 * is how a copy is found. Frames run only when a test asks for them, so calls made between frames
 * stay together and arrival is awaited with a bounded wait.
 */
#include <gtest/gtest.h>

#include "net/LoopbackRig.hpp"
#include "platform/net/NetworkClient.hpp"

namespace {
using net_testing::CallProbe;
using net_testing::LoopbackRig;
using net_testing::ProbeOf;
using platform::Delivery;
using platform::GameObject;
using platform::NetworkView;
using platform::RemoteCall;

// Two devices in one room, each with its own networked "Player", both seen on both devices.
class TwoInARoom : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto lobby = platform::MakeLobby("Pairs1");
    ASSERT_TRUE(rig.Connect(0) && rig.Connect(1));
    // Device 0 is seated first and becomes actor 1, device 1 becomes actor 2. The expected texts
    // and view ids in the tests rely on this order.
    ASSERT_TRUE(rig.Matchmake(0, lobby) && rig.Matchmake(1, lobby));
    mine[0] = rig.Client(0).Instantiate("Player", {}, {1, 0, 0, 0});
    mine[1] = rig.Client(1).Instantiate("Player", {}, {1, 0, 0, 0});
    ASSERT_TRUE(mine[0] && mine[1]);
    for (std::size_t i = 0; i < 2; ++i) ids[i] = View(mine[i]).ViewId();
    // Creation reaches the other device some frames later, and Probe dereferences the copy without
    // a check, so no test may start before both copies exist.
    ASSERT_TRUE(rig.RunUntil([&] { return Copy(0, 1) && Copy(1, 0); }));
  }
  NetworkView& View(GameObject* object) { return *object->GetComponent<NetworkView>(); }
  // Device `on`'s copy of the player that device `of` created.
  GameObject* Copy(std::size_t on, std::size_t of) {
    // Looked up afresh on each use, because the object can be removed during a test; the result is
    // then null.
    NetworkView* view = rig.Client(on).FindView(ids[of]);
    return view ? &view->GetObject() : nullptr;
  }
  CallProbe& Probe(std::size_t on, std::size_t of) { return *ProbeOf(Copy(on, of)); }

  LoopbackRig rig{2};
  GameObject* mine[2] = {};
  std::int32_t ids[2] = {};
};

TEST_F(TwoInARoom, ViewsKnowTheirOwner) {
  EXPECT_TRUE(View(mine[0]).IsMine());
  EXPECT_FALSE(View(Copy(1, 0)).IsMine());
  EXPECT_EQ(View(Copy(1, 0)).OwnerActor(), 1);
  EXPECT_EQ(View(mine[1]).ViewId(), 2 * platform::kViewBlock + 1) << "ids come from the creator's block";
  EXPECT_EQ(Copy(1, 0)->Name(), "Player");
}

TEST_F(TwoInARoom, EachDeliveryRunsWhereItSays) {
  // Device 0 is the sender in every case. The view index says whose player the call is made on, so
  // Owner with index 1 must run on device 1 alone.
  struct Case {
    Delivery delivery;
    std::size_t viewOf;
    bool runsOnSender;
    bool runsOnOther;
  };
  const Case cases[] = {
      {Delivery::All, 0, true, true},
      {Delivery::AllBuffered, 0, true, true},
      {Delivery::OthersBuffered, 0, false, true},
      {Delivery::Owner, 0, true, false},
      {Delivery::Owner, 1, false, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    // A new number per case keeps a line left by an earlier case from being taken for this one.
    const std::string text = std::to_string(++n);
    const std::string seen = "Note " + text + " from 1";
    CallProbe& onSender = c.viewOf == 0 ? *ProbeOf(mine[0]) : Probe(0, 1);
    CallProbe& onOther = c.viewOf == 0 ? Probe(1, 0) : *ProbeOf(mine[1]);
    RemoteCall(View(&onSender.GetObject()), "Note_RPC", c.delivery, text);
    // What runs on the sender has run before the call returned.
    EXPECT_EQ(onSender.calls.back() == seen, c.runsOnSender) << "case " << n;
    // The result is not checked, because for a call that must not arrive the wait is meant to run
    // out. The next line decides both kinds of case.
    rig.RunUntil([&] { return !onOther.calls.empty() && onOther.calls.back() == seen; }, 30);
    EXPECT_EQ(onOther.calls.back() == seen, c.runsOnOther) << "case " << n;
  }
}

TEST_F(TwoInARoom, OneSendersCallsAndStatesArriveInTheOrderSent) {
  NetworkView& view = View(mine[0]);
  std::vector<std::string> expected;
  for (int i = 0; i < 30; ++i) {
    // States and calls are mixed, with calls of two deliveries, so the test covers order across
    // the kinds and not only within one.
    if (i % 3 == 0) {
      view.SendState({i});
      expected.push_back("State " + std::to_string(i) + " from 1");
    } else {
      const Delivery delivery = i % 3 == 1 ? Delivery::All : Delivery::OthersBuffered;
      RemoteCall(view, "Note_RPC", delivery, std::to_string(i));
      expected.push_back("Note " + std::to_string(i) + " from 1");
    }
  }
  CallProbe& remote = Probe(1, 0);
  // The extra line is the "created" entry the probe wrote first, which is skipped before
  // comparing.
  ASSERT_TRUE(rig.RunUntil([&] { return remote.calls.size() >= expected.size() + 1; }));
  const std::vector<std::string> received(remote.calls.begin() + 1, remote.calls.end());
  EXPECT_EQ(received, expected);
}

// A match calls on every frame; those calls leave in one message per send tick, and a request
// (here a new name) takes what has gathered with it at once.
TEST_F(TwoInARoom, EveryFramesCallsLeaveTogetherAtTheSendRate) {
  struct Case {
    double sendRate;
    std::uint64_t messages;
  };
  // Thirty frames at 20 sends a second make 10 messages, one for every three frames. A rate of 0
  // turns gathering off, so each frame's two calls leave with that frame, making 30.
  for (const Case c : {Case{20.0, 10}, Case{0.0, 30}}) {
    rig.Client(0).Settings().sendRate = c.sendRate;
    // Lets calls gathered earlier leave before the counter is read, so that they do not count
    // towards this case.
    rig.RunFrames(1);
    const std::uint64_t before = rig.Client(0).Counters().batchesSent;
    CallProbe& remote = Probe(1, 0);
    const std::size_t heard = remote.calls.size();
    for (int frame = 0; frame < 30; ++frame) {
      RemoteCall(View(mine[0]), "Note_RPC", Delivery::All, "clock");
      RemoteCall(View(mine[0]), "Note_RPC", Delivery::All, "aim");
      rig.RunFrames(1);
    }
    EXPECT_EQ(rig.Client(0).Counters().batchesSent - before, c.messages) << "send rate " << c.sendRate;
    // Sixty calls are made but 58 are enough, which leaves room for the two of the last frame.
    EXPECT_TRUE(rig.RunUntil([&] { return remote.calls.size() >= heard + 58; }));
  }
  // At this rate the next send is due after ten seconds, far beyond the five frames allowed below.
  // The note can only arrive in time because the rename takes it along.
  rig.Client(0).Settings().sendRate = 0.1;
  rig.RunFrames(1);
  RemoteCall(View(mine[0]), "Note_RPC", Delivery::All, "before the rename");
  rig.Client(0).SetPlayerName("renamed");
  EXPECT_TRUE(rig.RunUntil([&] { return Probe(1, 0).calls.back() == "Note before the rename from 1"; }, 5));
}

TEST_F(TwoInARoom, AFrameOfCallsOverTheMessageCapLeavesInSeveralMessages) {
  const std::string note(200, 'x');
  // No frame runs inside this loop, so at least 12,000 characters of text gather at once. The
  // probe's count read afterwards is therefore still the one from before the calls.
  for (int i = 0; i < 60; ++i) RemoteCall(View(mine[0]), "Note_RPC", Delivery::All, note);
  CallProbe& remote = Probe(1, 0);
  const std::size_t heard = remote.calls.size();
  EXPECT_TRUE(rig.RunUntil([&] { return remote.calls.size() == heard + 60; }));
  EXPECT_TRUE(rig.Client(0).InRoom()) << "the service would cut off a player over the cap";
  EXPECT_GE(rig.Client(0).Counters().batchesSent, 3u);
}

TEST_F(TwoInARoom, WrongArgumentTypesAndUnknownMethodsAreRefusedWithALogLine) {
  NetworkView& view = View(mine[0]);
  RemoteCall(view, "SetId_RPC", Delivery::All, "seven");
  RemoteCall(view, "Jump_RPC", Delivery::All);
  // The valid call goes last on purpose. Calls arrive in order, so once the id is 7 the two bad
  // ones have already been handled on the remote device.
  RemoteCall(view, "SetId_RPC", Delivery::All, 7);
  CallProbe& remote = Probe(1, 0);
  ASSERT_TRUE(rig.RunUntil([&] { return remote.id == 7; }));
  EXPECT_EQ(ProbeOf(mine[0])->id, 7);
  // Delivery to all runs the call on the sender too, so each device refuses it on its own and
  // writes its own log line.
  for (std::size_t device = 0; device < 2; ++device) {
    EXPECT_TRUE(rig.Device(device).GetLog().Contains("refused remote call SetId_RPC(string)"));
    EXPECT_TRUE(rig.Device(device).GetLog().Contains("refused remote call Jump_RPC"));
  }
  EXPECT_EQ(remote.calls.size(), 2u) << "only the creation and the good call ran";
}

TEST_F(TwoInARoom, NetworkedRemovalReachesTheOtherDeviceAndOnlyTheOwnerMayRemove) {
  // Device 1 holds only a copy of this player, so its request is turned down. The removal by the
  // owner below is the one that must take effect.
  rig.Client(1).Destroy(*Copy(1, 0));
  EXPECT_TRUE(rig.Device(1).GetLog().Contains("another device owns it"));
  rig.Client(0).Destroy(*mine[0]);
  EXPECT_TRUE(rig.RunUntil([&] { return Copy(1, 0) == nullptr; }));
  EXPECT_EQ(rig.Client(0).FindView(ids[0]), nullptr);
}

TEST_F(TwoInARoom, LeavingRemovesThePlayersObjectsOnTheOthers) {
  rig.Client(1).LeaveRoom();
  ASSERT_TRUE(rig.RunUntil([&] { return rig.Notices(0).Heard("player left 2"); }));
  rig.RunFrames(2);
  EXPECT_EQ(Copy(0, 1), nullptr);
  EXPECT_EQ(rig.Client(0).RoomPlayerCount(), 1);
  EXPECT_TRUE(rig.Notices(1).Heard("left room"));
}

TEST_F(TwoInARoom, SceneViewsAreOwnedByTheMasterClient) {
  for (std::size_t device = 0; device < 2; ++device) {
    GameObject& rail = rig.Device(device).GetScene().CreateObject("Return Rail");
    NetworkView& view = rail.AddComponent<NetworkView>();
    rail.AddComponent<CallProbe>();
    // Scene objects are created on each device separately, not sent over the network, so both
    // sides must give them the same id.
    view.SetSceneViewId(7);
  }
  NetworkView& onFirst = *rig.Client(0).FindView(7);
  NetworkView& onSecond = *rig.Client(1).FindView(7);
  EXPECT_TRUE(onFirst.IsMine());
  EXPECT_FALSE(onSecond.IsMine());
  // Device 0 made the room and is its master. Sent from device 1, a call to the owner must
  // therefore cross over and name actor 2 as its sender.
  RemoteCall(onSecond, "Note_RPC", Delivery::Owner, "to the master");
  CallProbe& master = *onFirst.GetObject().GetComponent<CallProbe>();
  EXPECT_TRUE(rig.RunUntil([&] { return master.calls.back() == "Note to the master from 2"; }));
}

}  // namespace
