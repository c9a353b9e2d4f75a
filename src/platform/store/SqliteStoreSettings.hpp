#pragma once
// How the store on SQLite waits and retries; the defaults are the game's, tests shorten them.
#include <chrono>
#include <string>

namespace platform {

struct SqliteStoreSettings {
  // How long the store's writer waits for a file that another connection holds busy or locked
  // before it counts the try as failed. The frame thread never waits on it.
  int busyTimeoutMs = 3000;
  // After a failure, how long the writer leaves the file alone before it tries again; a store
  // asked to (WaitForWrites) tries at once.
  std::chrono::milliseconds retryInterval{2000};
  // The SQLite file system to use by name; empty for the default one.
  std::string vfs;
};

}  // namespace platform
