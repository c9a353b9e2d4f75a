#include "platform/store/KeyValueStore.hpp"

#include <variant>

namespace platform {

// A store that writes each value at once has nothing to cut between them.
void KeyValueStore::SetTogether(const StoreValues& values) {
  for (const auto& [key, value] : values) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
      SetInt(key, *number);
    } else {
      SetString(key, std::get<std::string>(value));
    }
  }
}

}  // namespace platform
