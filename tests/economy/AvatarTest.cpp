/*
 * Checks the avatar list's index rule and the avatar screen built on it. The screen shows the
 * picture for the stored number, and a click stores the new number at once and then leaves for the
 * main scene.
 */
#include <gtest/gtest.h>

#include <memory>

#include "EconomyDevice.hpp"
#include "economy/AvatarManager.hpp"
#include "economy/SavedData.hpp"
#include "platform/ui/Image.hpp"

namespace {

using economy::AvatarManager;
using economy::SavedData;

// Every call allocates its own bitmap with the same pixels, so comparing two pictures tells
// entries apart by identity.
platform::Picture Distinct() {
  return std::make_shared<const platform::Bitmap>(platform::Bitmap{1, 1, {9, 9, 9, 255}});
}

TEST(AvatarManagerTest, AnIndexOutsideTheListReadsAsTheFirstAvatar) {
  economy_testing::EconomyDevice device;
  auto& manager = device.app.GetScene().CreateObject("Avatars").AddComponent<AvatarManager>();
  EXPECT_EQ(manager.GetAvatarByIndex(0), nullptr) << "an empty list";
  manager.avatars = {Distinct(), Distinct(), Distinct()};
  struct Case {
    int index;
    std::size_t shown;
  };
  // With three avatars, 2 is the last valid index and 3 the first beyond the end. Negative and
  // huge values must also fall back to entry 0.
  for (const Case c : {Case{0, 0}, Case{2, 2}, Case{3, 0}, Case{-1, 0}, Case{1 << 30, 0}}) {
    EXPECT_EQ(manager.GetAvatarByIndex(c.index), manager.avatars[c.shown]) << "index " << c.index;
  }
}

TEST(AvatarSceneTest, ShowsTheStoredAvatarAndAChoiceIsStoredBeforeReturningToMain) {
  economy_testing::EconomyDevice device;
  platform::PictureLibrary& pictures = device.app.GetRenderer().Pictures();
  SavedData::SaveAvatar(device.Store(), 4);
  device.Start("Avatar Scene");
  EXPECT_EQ(device.Get<platform::Image>("Avatar Display").picture, pictures.Get("Avatar4"));

  device.Get<platform::Button>("Avatar 6").Click();
  // Read before a frame is stepped, so the choice must be saved within the click itself and not
  // during the scene change.
  EXPECT_EQ(SavedData::GetAvatar(device.Store()), 6);
  device.Frames(1);
  EXPECT_EQ(device.Current(), "Main");
}

TEST(AvatarSceneTest, AStoredValueFromAnOlderInstallShowsTheFirstAvatar) {
  economy_testing::EconomyDevice device;
  SavedData::SaveAvatar(device.Store(), 57);
  device.Start("Avatar Scene");
  EXPECT_EQ(device.Get<platform::Image>("Avatar Display").picture, device.app.GetRenderer().Pictures().Get("Avatar0"));
}

}  // namespace
