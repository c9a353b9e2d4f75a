/*
 * Checks the prize wheel twice over: in its own scene, from spin to payment to the return to Main,
 * and on a small hub built by hand. The wheel turns by rotationSpeed each frame while the speed
 * falls to zero, and WheelPointer notes the value of a segment as its collider enters the
 * pointer's. When the wheel stands still, the last value noted is paid into the store and
 * gaveReward is set. The scene tests rely on a spin of about 1200 frames, 20 s at 60 frames a
 * second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "EconomyDevice.hpp"
#include "economy/SavedData.hpp"
#include "economy/Wheel.hpp"
#include "economy/WheelPointer.hpp"
#include "economy/WheelReward.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/CircleCollider2D.hpp"

namespace {

using economy::SavedData;
using economy_testing::EconomyDevice;

// Measured in the plane of the screen; a difference in depth is ignored.
float Distance(const platform::GameObject& a, const platform::GameObject& b) {
  const platform::Vec3 d = a.GetTransform().Position() - b.GetTransform().Position();
  return std::sqrt(d.x * d.x + d.y * d.y);
}

TEST(WheelSceneTest, SpinsByItselfPaysTheSegmentUnderThePointerAndReturnsToMain) {
  EconomyDevice device;
  device.app.Date().SetTestDay(9);
  SavedData::SaveCoins(device.Store(), 100);
  device.Start("Wheel");
  auto& wheel = device.Get<economy::Wheel>("Wheel Logic");

  // About 20 s at 60 frames a second; the payment starts on the first still frame.
  device.Seconds(19.9);
  EXPECT_GT(wheel.rotationSpeed, 0.0f);
  EXPECT_FALSE(wheel.gaveReward);
  device.Seconds(0.2);
  ASSERT_TRUE(wheel.gaveReward);

  // The label nearest the pointer is the one it points at.
  const platform::GameObject& pointer = device.Find("Pointer Area");
  const platform::GameObject* nearest = nullptr;
  // Finds the winning label by distance alone, independently of the colliders, so the value the
  // wheel paid is compared with a second way of reading it.
  for (platform::GameObject* label : device.app.GetScene().AllObjects()) {
    if (!label->GetComponent<economy::WheelReward>()) continue;
    if (!nearest || Distance(*label, pointer) < Distance(*nearest, pointer)) nearest = label;
  }
  ASSERT_NE(nearest, nullptr);
  const int value = std::stoi(nearest->GetComponent<platform::Text>()->GetText());
  EXPECT_EQ(wheel.reward, value);
  EXPECT_EQ(SavedData::GetCoins(device.Store()), 100 + value);
  EXPECT_EQ(SavedData::GetLastDayWheel(device.Store()), 9);
  EXPECT_TRUE(device.Find("Reward").ActiveSelf());
  EXPECT_EQ(device.Get<platform::Text>("Reward Text").GetText(), "You earned " + std::to_string(value) + " coins");

  // The panel closes about 2 s after the payment and the scene changes about 2 s after that, so
  // this moment falls between the two.
  device.Seconds(2.05);
  EXPECT_FALSE(device.Find("Reward").ActiveSelf());
  EXPECT_EQ(device.Current(), "Wheel");
  device.Seconds(2.0);
  EXPECT_EQ(device.Current(), "Main");
  EXPECT_EQ(SavedData::GetCoins(device.Store()), 100 + value) << "paid once";
}

TEST(WheelSceneTest, TurnsAFixedAmountPerFrameForTwelveHundredFrames) {
  EconomyDevice device;
  device.Start("Wheel");
  auto& wheel = device.Get<economy::Wheel>("Wheel Logic");
  int turning = 0;
  float turned = 0.0f;
  // The speed is added up before each frame, which gives the total turn without the angle wrapping
  // at 360. The limit of 2000 ends the loop if the wheel does not slow down.
  while (wheel.rotationSpeed > 0.0f && turning < 2000) {
    turned += wheel.rotationSpeed;
    device.Frames(1);
    ++turning;
  }
  EXPECT_NEAR(turning, 1200, 2);
  // A speed falling evenly to zero over 1200 frames averages half its starting value; 600 degrees
  // in all means 0.5 a frame.
  EXPECT_NEAR(turned, 600.0f, 2.0f);
}

// Two segments on a turning hub pass a pointer, and the hub stops with the pointer between
// segments: the last one that entered is paid.
TEST(WheelPointerTest, PaysTheLastSegmentThatEnteredEvenWhenItStopsInAGap) {
  EconomyDevice device;
  platform::App& app = device.app;
  app.Date().SetTestDay(3);
  platform::Scene& scene = app.GetScene();
  platform::GameObject& hub = scene.CreateObject("Hub");
  // Places a label at radius 100, measured clockwise from the top: 20 degrees gives about (34,
  // 94). Turning the hub 20 degrees the other way brings it under the pointer at (0, 100).
  auto segment = [&](const char* value, float clockwiseDegrees) {
    platform::GameObject& label = scene.CreateObject(std::string("Segment ") + value, &hub);
    const float radians = clockwiseDegrees * 3.14159265f / 180.0f;
    label.GetTransform().SetLocalPosition({100.0f * std::sin(radians), 100.0f * std::cos(radians), 0.0f});
    label.AddComponent<platform::Text>().SetText(value);
    label.AddComponent<economy::WheelReward>();
    label.AddComponent<platform::BoxCollider2D>().SetSize({16, 16});
  };
  segment("300", 20.0f);
  segment("700", 50.0f);
  platform::GameObject& pointer = scene.CreateObject("Pointer");
  pointer.GetTransform().SetLocalPosition({0.0f, 100.0f, 0.0f});
  pointer.AddComponent<platform::CircleCollider2D>().SetRadius(2);
  pointer.AddComponent<economy::WheelPointer>();
  auto& wheel = scene.CreateObject("Wheel").AddComponent<economy::Wheel>();
  wheel.wheel = hub.Handle();
  device.Frames(1);

  // From the top: 2 degrees a frame, slowing to a stop after about 70 degrees, past both labels.
  hub.GetTransform().SetLocalEulerAngles({0, 0, 0});
  wheel.rotationSpeed = 2.0f;
  // The speed falls by 2 / 70 a frame, so it lasts 70 frames at an average of 1 degree, about 70
  // degrees in all.
  wheel.rotationDecreasePerSecond = 2.0f * 60.0f / 70.0f;
  int rewardsSeen = 0;
  int lastReward = 0;
  while (!wheel.gaveReward && rewardsSeen < 1000) {
    device.Frames(1);
    // Counts changes of the noted reward: 0 to 300 at the first label, then 300 to 700 at the
    // second.
    if (wheel.reward != lastReward) {
      lastReward = wheel.reward;
      ++rewardsSeen;
    }
  }
  const float stoppedAt = hub.GetTransform().LocalEulerAngles().z;
  // The second label is centred at 50 degrees. Its box reaches at most 11.3 from its centre and
  // the pointer 2, under 8 degrees at radius 100, so past 60 nothing touches the pointer.
  EXPECT_GT(stoppedAt, 60.0f) << "the pointer rests past the second label";
  EXPECT_EQ(rewardsSeen, 2) << "first 300, then 700";
  EXPECT_EQ(wheel.reward, 700);
  EXPECT_EQ(SavedData::GetCoins(app.Store()), 700);
}

}  // namespace
