/*
 * Checks what a device sees when it enters a room after things have happened there. Device 0 makes
 * the room, creates and removes objects and sends buffered and unbuffered calls; device 1 joins
 * afterwards, and the calls logged by its probes are compared with the exact list expected. Scene
 * views are set up by hand on both devices with matching ids, since they are not created over the
 * network.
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

GameObject& AddSceneView(platform::App& device, const std::string& name, std::int32_t id) {
  GameObject& object = device.GetScene().CreateObject(name);
  object.AddComponent<NetworkView>();
  // The view is added before the probe, whose Awake looks it up and uses it without a null check.
  object.AddComponent<CallProbe>();
  object.GetComponent<NetworkView>()->SetSceneViewId(id);
  return object;
}

TEST(LateJoin, ReplaysCreationsThenBufferedCallsInOrderAndLeavesOutWhatWasRemoved) {
  LoopbackRig rig(2);
  const auto lobby = platform::MakeLobby("Pairs2");
  ASSERT_TRUE(rig.Connect(0) && rig.Connect(1));
  // No room exists yet, so this makes one for two players, which leaves the seat that device 1
  // takes later.
  ASSERT_TRUE(rig.Matchmake(0, lobby));
  GameObject& firstBall = AddSceneView(rig.Device(0), "Ball 1", 3);
  AddSceneView(rig.Device(0), "Ball 2", 4);
  AddSceneView(rig.Device(1), "Ball 1", 3);
  GameObject& lateBall = AddSceneView(rig.Device(1), "Ball 2", 4);

  GameObject* player = rig.Client(0).Instantiate("Player", {}, {1, 0, 0, 0});
  GameObject* spare = rig.Client(0).Instantiate("Player", {}, {1, 0, 0, 0});
  NetworkView& view = *player->GetComponent<NetworkView>();
  // The id is read now because the object is destroyed before the check that needs it.
  const std::int32_t spareId = spare->GetComponent<NetworkView>()->ViewId();
  // Of the five calls on this view, three are replayed: Note a, SetId 2 and Note b. SetId 1 is
  // replaced by the later setter call, and "not kept" is sent unbuffered.
  RemoteCall(view, "SetId_RPC", Delivery::AllBuffered, 1);
  RemoteCall(view, "Note_RPC", Delivery::AllBuffered, "a");
  RemoteCall(view, "SetId_RPC", Delivery::AllBuffered, 2);
  RemoteCall(view, "Note_RPC", Delivery::All, "not kept");
  RemoteCall(view, "Note_RPC", Delivery::OthersBuffered, "b");
  RemoteCall(*spare->GetComponent<NetworkView>(), "Note_RPC", Delivery::AllBuffered, "gone");
  RemoteCall(*firstBall.GetComponent<NetworkView>(), "Note_RPC", Delivery::AllBuffered, "gone too");
  RemoteCall(*rig.Client(0).FindView(4), "Place_RPC", Delivery::AllBuffered, platform::Vec3(5, 0, 0));
  rig.Client(0).Destroy(*spare);
  rig.Client(0).Destroy(firstBall);
  // Gives the service time to take in the calls and removals before device 1 enters.
  rig.RunFrames(3);

  ASSERT_TRUE(rig.Matchmake(1, lobby));
  NetworkView* copy = nullptr;
  ASSERT_TRUE(rig.RunUntil([&] {
    copy = rig.Client(1).FindView(view.ViewId());
    return copy && ProbeOf(&copy->GetObject())->calls.size() >= 4;
  }));
  // The wait above stops at four entries, "created" plus three calls; these extra frames let a
  // wrongly replayed fifth one show up.
  rig.RunFrames(3);
  // A plain setter keeps only its latest call, in the place of that call.
  EXPECT_EQ(ProbeOf(&copy->GetObject())->calls,
            (std::vector<std::string>{"created from 0", "Note a from 1", "SetId 2 from 1", "Note b from 1"}));
  EXPECT_EQ(rig.Client(1).FindView(spareId), nullptr);
  EXPECT_EQ(rig.Client(1).FindView(3), nullptr) << "the removed scene view is removed on the later entrant too";
  EXPECT_EQ(ProbeOf(&lateBall)->calls, (std::vector<std::string>{"created from 0", "Place 5 from 1"}));
}

}  // namespace
