#pragma once
// The persistent key-value store: integers and texts by key. An absent key reads 0 or "".
// Every write is durable when the call returns.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  virtual std::int32_t GetInt(std::string_view key) = 0;
  virtual void SetInt(std::string_view key, std::int32_t value) = 0;
  virtual std::string GetString(std::string_view key) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual bool HasKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;

  // The app goes to the background, where it may be ended without notice: everything is
  // written and the file closed. Any later use opens it again.
  virtual void Suspend() {}
  // Back in the foreground: the file is opened again.
  virtual void Resume() {}
};

}  // namespace platform
