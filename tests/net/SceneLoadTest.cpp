/*
 * Checks that a device joining late applies buffered calls only after its match scene has loaded.
 * Device 0 enters the room, loads "Game" and leaves buffered calls behind. Device 1 then joins
 * from "Lobby", where the objects those calls address do not exist yet.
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

// "Lobby" has no networked objects; "Game" has one scene view, numbered when the scene loads.
void RegisterScenes(platform::App& device) {
  auto& table = device.Scenes().Table();
  table.Add("Lobby", [](platform::Scene& scene) { scene.CreateObject("Lobby Menu"); });
  table.Add("Game", [](platform::Scene& scene) {
    GameObject& manager = scene.CreateObject("Game Manager");
    // No id is set by hand. Numbering at load gives this view id 1 on both devices, and the
    // lookups below depend on that.
    manager.AddComponent<NetworkView>();
    manager.AddComponent<CallProbe>();
  });
}

TEST(SceneLoad, MessagesWaitUntilTheNewScenesObjectsExist) {
  LoopbackRig rig(2);
  const auto lobby = platform::MakeLobby("Pairs1");
  for (std::size_t i = 0; i < 2; ++i) {
    RegisterScenes(rig.Device(i));
    rig.Device(i).StartScene("Lobby");
    rig.Notices(i).sceneOnJoin = "Game";
    ASSERT_TRUE(rig.Connect(i));
  }
  ASSERT_TRUE(rig.Matchmake(0, lobby));
  ASSERT_TRUE(rig.RunUntil([&] { return rig.Device(0).Scenes().CurrentName() == "Game"; }));
  NetworkView* manager = rig.Client(0).FindView(1);
  ASSERT_NE(manager, nullptr);
  GameObject* player = rig.Client(0).Instantiate("Player", {}, {1, 0, 0, 0});
  // Device 1 is not in the room yet, so only a buffered delivery will be replayed to it.
  platform::RemoteCall(*manager, "Note_RPC", Delivery::AllBuffered, "started");
  platform::RemoteCall(*player->GetComponent<NetworkView>(), "SetId_RPC", Delivery::AllBuffered, 1);
  rig.RunFrames(2);

  // The replay reaches the second device while it is still in "Lobby": it must wait for "Game".
  ASSERT_TRUE(rig.Matchmake(1, lobby));
  ASSERT_TRUE(rig.RunUntil([&] {
    NetworkView* copy = rig.Client(1).FindView(player->GetComponent<NetworkView>()->ViewId());
    return copy && ProbeOf(&copy->GetObject())->id == 1;
  }));
  EXPECT_EQ(rig.Device(1).Scenes().CurrentName(), "Game");
  NetworkView* lateManager = rig.Client(1).FindView(1);
  ASSERT_NE(lateManager, nullptr);
  EXPECT_EQ(lateManager->GetObject().Name(), "Game Manager");
  // An exact match shows that the replayed note ran once, on the scene's own object, and was
  // neither lost nor repeated.
  EXPECT_EQ(ProbeOf(&lateManager->GetObject())->calls,
            (std::vector<std::string>{"created from 0", "Note started from 1"}));
  EXPECT_FALSE(rig.Device(1).GetLog().Contains("dropped remote call"));
}

}  // namespace
