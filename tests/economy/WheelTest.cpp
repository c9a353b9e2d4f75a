#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "EconomyDevice.hpp"
#include "economy/SavedData.hpp"
#include "economy/Wheel.hpp"
#include "economy/WheelPointer.hpp"
#include "economy/WheelReward.hpp"
#include "scenes/WheelScene.hpp"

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

// The wedge under the pointer, read off the wheel's own angle: wedge i spans [i, i + 1) pitches
// clockwise from the top, and a wheel turned by z degrees brings the wedge at z to the pointer.
int ValueOfTheWedgeUnderThePointer(const platform::GameObject& wheel) {
  const float pitch = 360.0f / static_cast<float>(scenes::WheelScene::kSegments.size());
  const float z = std::fmod(std::fmod(wheel.GetTransform().LocalEulerAngles().z, 360.0f) + 360.0f, 360.0f);
  return scenes::WheelScene::kSegments[static_cast<std::size_t>(z / pitch) % scenes::WheelScene::kSegments.size()];
}

// The segment paid is the one drawn under the pointer at whatever frame rate the wheel turned
// (a window's is not the headless 60), including stops a degree or two inside a wedge's edge.
TEST(WheelSceneTest, PaysTheWedgeUnderThePointerAtAnyFrameRate) {
  for (const double framesPerSecond : {30.0, 60.0, 90.0, 144.0, 240.0}) {
    for (const float startDegrees : {0.0f, 15.0f, 38.0f}) {
      EconomyDevice device;
      device.Start("Wheel");
      auto& wheel = device.Get<economy::Wheel>("Wheel Logic");
      wheel.wheel->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, startDegrees});
      for (int frame = 0; !wheel.gaveReward && frame < 10000; ++frame) device.app.Step(1.0 / framesPerSecond);
      ASSERT_TRUE(wheel.gaveReward);
      const int shown = ValueOfTheWedgeUnderThePointer(*wheel.wheel);
      EXPECT_EQ(wheel.reward, shown) << framesPerSecond << " frames a second, from " << startDegrees << " degrees";
      EXPECT_EQ(SavedData::GetCoins(device.Store()), shown);
    }
  }
}

}  // namespace
