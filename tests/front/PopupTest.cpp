// Popups are opaque: the empty part of a panel looks the same whatever lies under it.
#include <gtest/gtest.h>

#include <array>

#include "FrontDevice.hpp"
#include "platform/render/Renderer.hpp"

namespace {

std::array<std::uint8_t, 3> PixelAt(const platform::Bitmap& frame, int x, int y) {
  const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.width) + x) * 4;
  return {frame.rgba[at], frame.rgba[at + 1], frame.rgba[at + 2]};
}

TEST(PopupTest, TheEraseQuestionOverTheSettingsShowsNothingOfWhatIsUnderIt) {
  front_testing::FrontDevice device;
  device.Start("Main");
  device.Press("Settings");
  device.Press("Reset");
  const platform::Bitmap& frame = device.app.GetRenderer().Capture(device.app.GetScene());
  ASSERT_EQ(frame.width, 1280);
  // Empty strips of the question's panel (330..950 x 210..510 on screen), above the settings'
  // buttons and labels, the settings panel's edge and the menu beside it.
  const std::array<std::array<int, 2>, 6> spots{
      {{345, 225}, {470, 225}, {640, 240}, {345, 370}, {640, 370}, {935, 370}}};
  const auto reference = PixelAt(frame, spots[0][0], spots[0][1]);
  for (const auto& [x, y] : spots) EXPECT_EQ(PixelAt(frame, x, y), reference) << "at " << x << "," << y;
}

}  // namespace
