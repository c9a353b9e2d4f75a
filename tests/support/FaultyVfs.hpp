#pragma once
// A test file system for SQLite: the machine's own, except that it can play a full disk (every
// write refused with SQLITE_FULL, no shared memory grown), a read-only medium (every file
// opened read-only) or a process killed after so many more writes (from then on nothing reaches
// the files: no write, sync, truncation or removal), so the store's handling of each is tested
// without filling a real disk, needing a real mount or killing the test. The fault may be
// changed while the store's writer thread uses the files.
#include <sqlite3.h>

#include <atomic>

namespace testing_support {

class FaultyVfs {
 public:
  static constexpr const char* kName = "breakshot-faulty";
  enum class Fault { None, DiskFull, ReadOnly, Killed };

  FaultyVfs();
  ~FaultyVfs();
  FaultyVfs(const FaultyVfs&) = delete;
  FaultyVfs& operator=(const FaultyVfs&) = delete;

  void SetFault(Fault now) { fault = now; }
  Fault CurrentFault() const { return fault.load(); }
  // The process "dies" once `writes` more writes, syncs or truncations have reached the files.
  void KillAfter(int writes);
  // A change to the files is about to be made: false once the process is dead.
  bool Survives();
  sqlite3_vfs* Real() const { return real; }

 private:
  sqlite3_vfs vfs{};
  sqlite3_vfs* real = nullptr;
  std::atomic<Fault> fault = Fault::None;
  std::atomic<int> writesToDeath = -1;
};

}  // namespace testing_support
