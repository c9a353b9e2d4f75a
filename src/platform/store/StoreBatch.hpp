#pragma once
// Writes the store has taken but not yet written to its file: perhaps an erase of everything,
// then the last value written under each key. Applied in one transaction, a batch moves the file
// from one state the game has seen to a later one, never to a mix.
#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace platform {

using StoreValue = std::variant<std::int32_t, std::string>;
using StoreValues = std::map<std::string, StoreValue, std::less<>>;

struct StoreBatch {
  bool eraseFirst = false;
  StoreValues values;

  bool Empty() const { return !eraseFirst && values.empty(); }
  // This batch followed by a later one, as one batch.
  StoreBatch Then(StoreBatch later) const;
};

}  // namespace platform
