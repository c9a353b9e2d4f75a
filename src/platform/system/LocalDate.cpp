#include "platform/system/LocalDate.hpp"

#include <ctime>

namespace platform {

int LocalDate::DayOfMonth() const {
  if (testDay) return *testDay;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_mday;
}

}  // namespace platform
