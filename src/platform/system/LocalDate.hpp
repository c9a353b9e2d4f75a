#pragma once
// The device's local date. Tests set it so the once-a-day rules can be checked.
#include <cstdint>
#include <optional>

namespace platform {

class LocalDate {
 public:
  // 1 to 31 in the device's local time zone.
  int DayOfMonth() const;
  // The whole date as one comparable number, yyyymmdd (20260105 for 5 January 2026).
  std::int32_t YearMonthDay() const;
  void SetTestDate(int year, int month, int day) { testDate = Fields{year, month, day}; }
  // A day of January 2026, for tests that need only the day.
  void SetTestDay(int day) { SetTestDate(2026, 1, day); }
  void ClearTestDay() { testDate.reset(); }

 private:
  struct Fields {
    int year = 0;
    int month = 0;
    int day = 0;
  };
  Fields Now() const;
  std::optional<Fields> testDate;
};

}  // namespace platform
