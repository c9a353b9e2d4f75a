/*
 * Keeps scenes in the order they were first added, which is their build index; adding a known name
 * swaps its builder and leaves the index alone.
 */
#include "platform/core/SceneTable.hpp"

namespace platform {

void SceneTable::Add(std::string name, Builder builder) {
  for (Entry& entry : entries) {
    if (entry.name == name) {
      entry.builder = std::move(builder);
      return;
    }
  }
  entries.push_back({std::move(name), std::move(builder)});
}

std::optional<std::size_t> SceneTable::IndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].name == name) return i;
  }
  return std::nullopt;
}

}  // namespace platform
