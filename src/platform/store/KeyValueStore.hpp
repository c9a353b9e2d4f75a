#pragma once
// The persistent key-value store: integers and texts by key. An absent key reads 0 or "".
// Every write is durable when the call returns, or, when the medium refuses it (full, locked,
// read-only), kept in memory, read back from there and written again later; SaveFailing() tells
// the game so it can say so.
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

  // True while some value written is not durable yet, or the store cannot write at all.
  virtual bool SaveFailing() { return false; }
  // The app goes to the background, where it may be ended without notice: everything is
  // written and the file closed. Any later use opens it again.
  virtual void Suspend() {}
  // Back in the foreground: the file is opened again and anything still held is written.
  virtual void Resume() {}
};

}  // namespace platform
