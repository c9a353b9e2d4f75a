/*
 * Keeps each key's value as a variant in one sorted map, so a key holds either an integer or a
 * text and the last write decides which.
 */
#include "platform/store/MemoryStore.hpp"

namespace platform {

std::int32_t MemoryStore::GetInt(std::string_view key) {
  auto it = values.find(key);
  if (it == values.end()) return 0;
  // A key that holds a text reads as 0 here, just as an absent one does; GetString mirrors this
  // with "".
  const auto* value = std::get_if<std::int32_t>(&it->second);
  return value ? *value : 0;
}

void MemoryStore::SetInt(std::string_view key, std::int32_t value) { values.insert_or_assign(std::string(key), value); }

std::string MemoryStore::GetString(std::string_view key) {
  auto it = values.find(key);
  if (it == values.end()) return {};
  const auto* value = std::get_if<std::string>(&it->second);
  return value ? *value : std::string();
}

void MemoryStore::SetString(std::string_view key, std::string_view value) {
  values.insert_or_assign(std::string(key), std::string(value));
}

bool MemoryStore::HasKey(std::string_view key) { return values.find(key) != values.end(); }

}  // namespace platform
