#pragma once
// A store that keeps its values in memory only: for unit tests and throwaway devices.
#include <map>
#include <variant>

#include "platform/store/KeyValueStore.hpp"

namespace platform {

class MemoryStore final : public KeyValueStore {
 public:
  std::int32_t GetInt(std::string_view key) override;
  void SetInt(std::string_view key, std::int32_t value) override;
  std::string GetString(std::string_view key) override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) override;
  void DeleteAll() override { values.clear(); }

 private:
  std::map<std::string, std::variant<std::int32_t, std::string>, std::less<>> values;
};

}  // namespace platform
