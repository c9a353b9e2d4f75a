#pragma once
// The device's local date. Tests set the day so the once-a-day rules can be checked.
#include <optional>

namespace platform {

class LocalDate {
 public:
  // 1 to 31 in the device's local time zone.
  int DayOfMonth() const;
  void SetTestDay(int day) { testDay = day; }
  void ClearTestDay() { testDay.reset(); }

 private:
  std::optional<int> testDay;
};

}  // namespace platform
