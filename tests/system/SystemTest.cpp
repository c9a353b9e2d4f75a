/*
 * Checks three small system helpers, each built directly without an app: the random generator, the
 * calendar date with its test overrides, and the web opener with its filter on addresses.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/Log.hpp"
#include "platform/system/LocalDate.hpp"
#include "platform/system/Random.hpp"
#include "platform/system/WebOpener.hpp"

namespace {

TEST(RandomTest, RangeIsHalfOpenAndSeedable) {
  platform::Random a(42);
  platform::Random b(42);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int value = a.Range(0, 6);
    EXPECT_EQ(value, b.Range(0, 6));
    seen.insert(value);
  }
  // 2000 draws make missing one of six values practically impossible, and a 6 would show the upper
  // bound is not excluded.
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(a.Range(3, 3), 3);  // an empty range gives its start
  EXPECT_EQ(a.Range(5, 2), 5);
  for (int i = 0; i < 1000; ++i) {
    const float f = a.Range(-1.0f, 1.0f);
    EXPECT_GE(f, -1.0f);
    EXPECT_LE(f, 1.0f);
  }
}

TEST(LocalDateTest, TestDayOverridesTheClock) {
  platform::LocalDate date;
  const int today = date.DayOfMonth();
  EXPECT_GE(today, 1);
  EXPECT_LE(today, 31);
  // The date is packed as year, month and day digits, so 20261224 % 100 gives 24.
  EXPECT_EQ(date.YearMonthDay() % 100, today);
  date.SetTestDay(5);
  EXPECT_EQ(date.DayOfMonth(), 5);
  date.SetTestDate(2026, 12, 24);
  EXPECT_EQ(date.YearMonthDay(), 20261224);
  EXPECT_EQ(date.DayOfMonth(), 24);
}

TEST(WebOpenerTest, OnlyWebAddressesAreOpened) {
  platform::Log log;
  log.SetEcho(false);
  platform::WebOpener web(log, false);
  struct Case {
    const char* address;
    bool opened;
  } cases[] = {
      {"https://example.org/policy", true},
      {"HTTP://example.org", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://a b", false},
      {"--help", false},
      {"https://", false},
      {"https://x.org/\n; rm -rf", false},
  };
  // The scheme is matched without regard to case, while an address with no host, or with a space
  // or newline, is refused.
  for (const Case& c : cases) EXPECT_EQ(web.Open(c.address), c.opened) << c.address;
  // Opened() holds just the two accepted addresses; refusals show up in the log.
  EXPECT_EQ(web.Opened().size(), 2u);
  EXPECT_TRUE(log.Contains("only http and https"));
}

}  // namespace
