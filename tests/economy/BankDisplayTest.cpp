// The balance readout follows the stored coins every frame.
#include <gtest/gtest.h>

#include "economy/BankDisplay.hpp"
#include "economy/SavedData.hpp"
#include "platform/App.hpp"
#include "platform/ui/Text.hpp"
#include "support/TestDevice.hpp"

namespace {
using namespace platform;

TEST(BankDisplayTest, ShowsTheStoredBalanceAsAPlainNumber) {
  App app{testing_support::QuietConfig()};
  GameObject& object = app.GetScene().CreateObject("Balance");
  Text& text = object.AddComponent<Text>();
  // The display is not told about the Text; it has to write to the one on its own object.
  object.AddComponent<economy::BankDisplay>();
  app.Step(testing_support::kFrame);
  EXPECT_EQ(text.GetText(), "0") << "a fresh install";
  // The cases rule out digit grouping, keep the minus sign of a debt and reach the largest 32-bit
  // value.
  const std::vector<std::pair<std::int32_t, std::string>> cases{
      {1200, "1200"}, {1234567, "1234567"}, {-150, "-150"}, {2147483647, "2147483647"}};
  for (const auto& [coins, shown] : cases) {
    economy::SavedData::SaveCoins(app.Store(), coins);
    // The coins are written straight to the store, so the readout can only catch up when a frame
    // runs.
    app.Step(testing_support::kFrame);
    EXPECT_EQ(text.GetText(), shown);
  }
}

}  // namespace
