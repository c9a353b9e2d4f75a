#pragma once
// A test file system for SQLite: the machine's own, except that it can play a full disk (every
// write refused with SQLITE_FULL, no shared memory grown) or a read-only medium (every file
// opened read-only), so the store's handling of both is tested without filling a real disk or
// needing a real mount. The fault may be changed while the store's writer thread uses the files.
#include <sqlite3.h>

#include <atomic>

namespace testing_support {

class FaultyVfs {
 public:
  static constexpr const char* kName = "breakshot-faulty";
  enum class Fault { None, DiskFull, ReadOnly };

  FaultyVfs();
  ~FaultyVfs();
  FaultyVfs(const FaultyVfs&) = delete;
  FaultyVfs& operator=(const FaultyVfs&) = delete;

  void SetFault(Fault now) { fault = now; }
  Fault CurrentFault() const { return fault.load(); }
  sqlite3_vfs* Real() const { return real; }

 private:
  sqlite3_vfs vfs{};
  sqlite3_vfs* real = nullptr;
  std::atomic<Fault> fault = Fault::None;
};

}  // namespace testing_support
