#pragma once
// The persistent key-value store: integers and texts by key. An absent key reads 0 or "".
// Every write takes effect at once as the game sees it and reaches durable storage in the order
// it was made, soon after, off the frame thread; when the medium refuses it (full, locked,
// read-only) it is kept in memory, read back from there and written again later, and
// SaveFailing() tells the game so it can say so.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/store/StoreBatch.hpp"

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
  // Writes every value at once: durable storage gets all of them or none, whenever it is cut off.
  virtual void SetTogether(const StoreValues& values);

  // True while the store cannot write: a write failed and none has succeeded since, or the
  // medium can only be read.
  virtual bool SaveFailing() { return false; }
  // The app goes to the background, where it may be ended without notice: everything is
  // written and the file closed, by the store's writer (the call does not wait for it). Any
  // later write opens it again.
  virtual void Suspend() {}
  // Back in the foreground: the file is opened again and anything still held is written.
  virtual void Resume() {}
  // Blocks until the store has tried to write everything written before the call, failing or
  // not (the medium is tried at once, whatever the wait between retries): for tests, and for
  // whoever reads the file from outside.
  virtual void WaitForWrites() {}
};

}  // namespace platform
