/*
 * Exercises the bonus reel from its first frame through spin, stop, payout and return. The test
 * date is fixed so the once-a-day rule can be checked, and stepped frames stand in for real
 * waiting. The reel shares its daily mark with the wheel, so the tests look both at what a
 * finished spin leaves in the store and at how a used mark shuts the reel.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EconomyDevice.hpp"
#include "economy/Bonus_Script.hpp"
#include "economy/RewardDay.hpp"
#include "economy/SavedData.hpp"
#include "economy/WheelLoader.hpp"
#include "platform/ui/WidgetBuilder.hpp"
#include "scenes/BonusScene.hpp"

namespace {

using economy::SavedData;

platform::Picture Distinct() {
  return std::make_shared<const platform::Bitmap>(platform::Bitmap{1, 1, {0, 0, 0, 255}});
}

// A reel of 7 slots with the pictures "0" to "6", on the "Main" screen so its return is visible.
class BonusReelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fixed day makes the stored day and date predictable, and moving it to 13 later opens a new
    // day.
    device.app.Date().SetTestDay(12);
    device.Start("Main");
    platform::Scene& scene = device.app.GetScene();
    platform::GameObject& canvas = platform::ui::MakeCanvas(scene, {.name = "Reel Canvas"}).GetObject();
    reel = &scene.CreateObject("Reel").AddComponent<economy::Bonus_Script>();
    // Names are single digits, which lets a row of seven slots be written as a seven-character
    // string.
    for (int i = 0; i < 7; ++i) {
      reel->AllSprites.push_back({std::to_string(i), Distinct()});
      reel->AllImages.push_back(
          platform::RefTo(platform::ui::MakeImage(scene, canvas, {.name = "Slot " + std::to_string(i)})));
    }
    reel->speed = 0.5f;
    platform::Button& handle = platform::ui::MakeButton(scene, canvas, {.name = "Handle"});
    reel->HandleSpin = platform::RefTo(*handle.GetObject().GetComponent<platform::Image>());
    reel->handles = {Distinct(), Distinct()};
    // The reel's own start-up fills the slots and the handle picture, so it needs a frame before
    // the tests read them.
    device.Frames(1);
  }

  // The value names of the pictures the slots show, in slot order.
  std::string Shown() const {
    std::string shown;
    for (const auto& slot : reel->AllImages) {
      for (const economy::ReelPicture& candidate : reel->AllSprites) {
        // Matches by identity, which works because each picture is a separate object. A slot
        // showing an unlisted picture adds no character, so the string comes out short.
        if (candidate.picture == slot->picture) shown += candidate.name;
      }
    }
    return shown;
  }

  economy_testing::EconomyDevice device;
  economy::Bonus_Script* reel = nullptr;
};

TEST_F(BonusReelTest, StartsWithEachSlotShowingItsOwnPicture) {
  EXPECT_EQ(Shown(), "0123456");
  EXPECT_EQ(reel->count, 0);
  EXPECT_EQ(reel->tempSpeed, 0.5f);
  EXPECT_EQ(reel->HandleSpin->picture, reel->handles[0]);
}

TEST_F(BonusReelTest, OneScrollStepShiftsTheRowAndRefillsTheLastSlotFromSlotCount) {
  reel->StartSpin();
  EXPECT_EQ(reel->HandleSpin->picture, reel->handles[1]);
  EXPECT_FALSE(reel->HandleSpin->GetObject().GetComponent<platform::Button>()->Interactable());
  int frames = 0;
  // The limit of 120 frames makes a reel that never moves fail the test instead of hanging it.
  while (reel->count == 0 && frames < 120) {
    device.Frames(1);
    ++frames;
  }
  // One step should take the reel's speed of 0.5 s; two frames of slack absorb rounding to whole
  // frames.
  EXPECT_NEAR(frames * testing_support::kFrame, 0.5, 2 * testing_support::kFrame);
  // The row moves left by one, and the last slot takes the 1 that now stands in slot 0, the value
  // count had before this step.
  EXPECT_EQ(Shown(), "1234561");
  EXPECT_EQ(reel->count, 1);
}

TEST_F(BonusReelTest, StopsWithinFiveSecondsPaysThePaySlotAndBlocksTheWheelForTheDay) {
  SavedData::SaveCoins(device.Store(), 40);
  reel->StartSpin();
  // The stop time is already drawn when StartSpin returns, so the test can wait exactly as long as
  // this spin needs.
  EXPECT_GE(reel->stopTime, 3.0f);
  EXPECT_LE(reel->stopTime, 5.0f);
  device.Seconds(reel->stopTime + 0.05);
  ASSERT_FALSE(reel->isStart);
  EXPECT_EQ(reel->HandleSpin->picture, reel->handles[0]);
  // A step that was already waiting finishes once more after the stop.
  device.Seconds(0.6);
  // The row is read only after the late step, since that step still changes which picture is in
  // the pay slot. With one character per slot, the slot number serves as the string index.
  const int paid = std::stoi(Shown().substr(economy::Bonus_Script::kPaySlot, 1));
  EXPECT_EQ(reel->EarnCoins, paid);
  EXPECT_EQ(SavedData::GetCoins(device.Store()), 40 + paid);
  EXPECT_EQ(SavedData::GetLastDayWheel(device.Store()), 12);
  // The full date is stored beside the day number, as the day alone would look the same in another
  // month.
  EXPECT_EQ(device.Store().GetInt(SavedData::LAST_DATE_WHEEL_KEY), 20260112);

  device.Seconds(2.0);
  EXPECT_EQ(device.Current(), "Main");
  auto& loader = device.app.GetScene().CreateObject("Wheel Button").AddComponent<economy::WheelLoader>();
  // The reel has used up the wheel's turn too, so this load is refused and the scene stays the
  // same.
  loader.LoadWheel();
  device.Frames(1);
  EXPECT_EQ(device.Current(), "Main");
}

// The reel's screen says it counts as the day's wheel spin: once the wheel (or the reel) has paid
// today, the handle refuses, on entry and when pulled.
TEST_F(BonusReelTest, RefusesOnceTheDaysSpinIsUsed) {
  economy::RewardDay::MarkTaken(device.Store(), device.app.Date(), economy::RewardDay::Wheel());
  SavedData::SaveCoins(device.Store(), 40);
  device.Start(scenes::BonusScene::kName);
  // StartScene has replaced the fixture's scene, so the reel must be looked up again and the reel
  // member no longer used.
  auto* used = device.app.GetScene().FindObjectOfType<economy::Bonus_Script>();
  ASSERT_NE(used, nullptr);
  EXPECT_EQ(device.Get<platform::Text>("Error").GetText(), economy::WheelLoader::kRefusal);
  EXPECT_FALSE(device.Get<platform::Button>("Handle").Interactable());
  // Calls the method directly, past the disabled button, so StartSpin must refuse by itself.
  used->StartSpin();
  EXPECT_FALSE(used->isStart);
  // Longer than the longest spin of 5 s plus the late step, so an unwanted payout would have shown
  // up by now.
  device.Seconds(8.0);
  EXPECT_EQ(SavedData::GetCoins(device.Store()), 40);

  device.app.Date().SetTestDay(13);
  // The scene is started again because the handle is enabled or disabled on entry, from the date
  // at that moment.
  device.Start(scenes::BonusScene::kName);
  EXPECT_TRUE(device.Get<platform::Button>("Handle").Interactable());
  device.app.GetScene().FindObjectOfType<economy::Bonus_Script>()->StartSpin();
  EXPECT_TRUE(device.app.GetScene().FindObjectOfType<economy::Bonus_Script>()->isStart) << "a new day, a new spin";
}

}  // namespace
