/*
 * Takes the date from a test override when one is set, else from the clock through localtime_r,
 * and packs it so that later dates compare greater.
 */
#include "platform/system/LocalDate.hpp"

#include <ctime>

namespace platform {

LocalDate::Fields LocalDate::Now() const {
  if (testDate) return *testDate;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {.year = local.tm_year + 1900, .month = local.tm_mon + 1, .day = local.tm_mday};
}

int LocalDate::DayOfMonth() const { return Now().day; }

std::int32_t LocalDate::YearMonthDay() const {
  const Fields today = Now();
  return today.year * 10000 + today.month * 100 + today.day;
}

}  // namespace platform
