#pragma once
// Advertising services: the request an advertisement is loaded with, as the first service takes it.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

enum class AdGender { Unknown, Male, Female };

struct AdDate {
  int year = 0;
  int month = 0;
  int day = 0;
  bool operator==(const AdDate&) const = default;
};

struct AdRequest {
  // The identifier every emulator answers to as a test device.
  static constexpr const char* kEmulatorTestDevice = "EMULATOR";

  std::vector<std::string> testDevices;
  std::vector<std::string> keywords;
  AdGender gender = AdGender::Unknown;
  std::optional<AdDate> birthday;
  // Unset: the request does not say whether it is directed at children.
  std::optional<bool> childDirected;
  // Named extra values, in the order they were added.
  std::vector<std::pair<std::string, std::string>> extras;

  // The last value added under the name, if any.
  std::optional<std::string> Extra(std::string_view name) const;
};

}  // namespace platform
