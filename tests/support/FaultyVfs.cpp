/*
 * Puts a SQLite VFS in front of the default one and passes calls through, except where the current
 * fault makes them fail. Open places a FaultyFile header before each real file and gives SQLite
 * kMethods, whose functions reach the real file and the owning FaultyVfs through that header.
 * Fault and countdown live in the FaultyVfs, so its open files share them and a test can change
 * them while a database is open. The object must exist before a connection names it and outlive
 * that connection.
 */
#include "support/FaultyVfs.hpp"

namespace testing_support {

namespace {

// An open file: the real file's state follows this header in the same block.
struct FaultyFile {
  // Must stay the first member: SQLite hands back a sqlite3_file pointer, which Of casts straight
  // to FaultyFile.
  sqlite3_file base;
  FaultyVfs* owner;
  sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

FaultyFile& Of(sqlite3_file* f) { return *reinterpret_cast<FaultyFile*>(f); }
sqlite3_file* RealOf(sqlite3_file* f) { return Of(f).Real(); }
const sqlite3_io_methods& RealMethods(sqlite3_file* f) { return *RealOf(f)->pMethods; }
FaultyVfs& Owner(sqlite3_vfs* vfs) { return *static_cast<FaultyVfs*>(vfs->pAppData); }

int Close(sqlite3_file* f) { return RealMethods(f).xClose(RealOf(f)); }
int Read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
  return RealMethods(f).xRead(RealOf(f), data, amount, offset);
}
int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
  // Tested before Survives, so a refused write uses up none of the countdown. Overwriting bytes
  // already in the file fails too.
  if (Of(f).owner->CurrentFault() == FaultyVfs::Fault::DiskFull) return SQLITE_FULL;
  if (!Of(f).owner->Survives()) return SQLITE_IOERR_WRITE;
  return RealMethods(f).xWrite(RealOf(f), data, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  if (!Of(f).owner->Survives()) return SQLITE_IOERR_TRUNCATE;
  return RealMethods(f).xTruncate(RealOf(f), size);
}
int Sync(sqlite3_file* f, int flags) {
  if (!Of(f).owner->Survives()) return SQLITE_IOERR_FSYNC;
  return RealMethods(f).xSync(RealOf(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return RealMethods(f).xFileSize(RealOf(f), size); }
int Lock(sqlite3_file* f, int level) { return RealMethods(f).xLock(RealOf(f), level); }
int Unlock(sqlite3_file* f, int level) { return RealMethods(f).xUnlock(RealOf(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return RealMethods(f).xCheckReservedLock(RealOf(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return RealMethods(f).xFileControl(RealOf(f), op, arg); }
int SectorSize(sqlite3_file* f) { return RealMethods(f).xSectorSize(RealOf(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return RealMethods(f).xDeviceCharacteristics(RealOf(f)); }
// A full disk cannot grow the shared-memory file either: a region that is not there yet fails as
// the real file system fails it (a connection opened on a full disk cannot even read).
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  if (!extend || Of(f).owner->CurrentFault() != FaultyVfs::Fault::DiskFull)
    return RealMethods(f).xShmMap(RealOf(f), region, size, extend, out);
  // Asked without extend, the real VFS answers OK with a null pointer for a region that does not
  // exist yet; the next line turns that into an error, while existing regions still map.
  const int mapped = RealMethods(f).xShmMap(RealOf(f), region, size, 0, out);
  return mapped != SQLITE_OK || *out ? mapped : SQLITE_IOERR_SHMSIZE;
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return RealMethods(f).xShmLock(RealOf(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { RealMethods(f).xShmBarrier(RealOf(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return RealMethods(f).xShmUnmap(RealOf(f), deleteFlag); }
// No memory mapping: every page goes through Read, where the faults are.
int Fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
  *out = nullptr;
  // OK with a null pointer means "not mapped" to SQLite, which then uses xRead; an error code
  // would fail the read itself.
  return SQLITE_OK;
}
int Unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

const sqlite3_io_methods kMethods = {.iVersion = 3,
                                     .xClose = Close,
                                     .xRead = Read,
                                     .xWrite = Write,
                                     .xTruncate = Truncate,
                                     .xSync = Sync,
                                     .xFileSize = FileSize,
                                     .xLock = Lock,
                                     .xUnlock = Unlock,
                                     .xCheckReservedLock = CheckReservedLock,
                                     .xFileControl = FileControl,
                                     .xSectorSize = SectorSize,
                                     .xDeviceCharacteristics = DeviceCharacteristics,
                                     .xShmMap = ShmMap,
                                     .xShmLock = ShmLock,
                                     .xShmBarrier = ShmBarrier,
                                     .xShmUnmap = ShmUnmap,
                                     .xFetch = Fetch,
                                     .xUnfetch = Unfetch};

int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags) {
  FaultyVfs& owner = Owner(vfs);
  // CREATE is dropped too, as SQLite allows it only with READWRITE. The flags passed back through
  // outFlags tell SQLite that the file came out read-only.
  if (owner.CurrentFault() == FaultyVfs::Fault::ReadOnly && (flags & SQLITE_OPEN_READWRITE)) {
    flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
  }
  FaultyFile& file = Of(f);
  // SQLite calls xClose after a failed open if pMethods is set, so this stays null unless the real
  // open set its own.
  file.base.pMethods = nullptr;
  file.owner = &owner;
  int realFlags = 0;
  const int result = owner.Real()->xOpen(owner.Real(), name, file.Real(), flags, &realFlags);
  if (outFlags) *outFlags = realFlags;
  if (file.Real()->pMethods) file.base.pMethods = &kMethods;
  return result;
}
int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
  // Refused once killed but never counted: the countdown runs on writes, truncates and syncs.
  if (Owner(vfs).CurrentFault() == FaultyVfs::Fault::Killed) return SQLITE_IOERR_DELETE;
  return Owner(vfs).Real()->xDelete(Owner(vfs).Real(), name, syncDir);
}
int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
  return Owner(vfs).Real()->xAccess(Owner(vfs).Real(), name, flags, out);
}
int FullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
  return Owner(vfs).Real()->xFullPathname(Owner(vfs).Real(), name, size, out);
}
int Randomness(sqlite3_vfs* vfs, int size, char* out) {
  return Owner(vfs).Real()->xRandomness(Owner(vfs).Real(), size, out);
}
int Sleep(sqlite3_vfs* vfs, int micros) { return Owner(vfs).Real()->xSleep(Owner(vfs).Real(), micros); }
int CurrentTime(sqlite3_vfs* vfs, double* out) { return Owner(vfs).Real()->xCurrentTime(Owner(vfs).Real(), out); }
int GetLastError(sqlite3_vfs* vfs, int size, char* out) {
  return Owner(vfs).Real()->xGetLastError(Owner(vfs).Real(), size, out);
}
int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
  return Owner(vfs).Real()->xCurrentTimeInt64(Owner(vfs).Real(), out);
}

}  // namespace

FaultyVfs::FaultyVfs() : real(sqlite3_vfs_find(nullptr)) {
  vfs.iVersion = 2;
  // SQLite allocates this many bytes per open file, so the real file's state fits right behind the
  // header, where Real looks for it.
  vfs.szOsFile = static_cast<int>(sizeof(FaultyFile)) + real->szOsFile;
  vfs.mxPathname = real->mxPathname;
  vfs.zName = kName;
  vfs.pAppData = this;
  vfs.xOpen = Open;
  vfs.xDelete = Delete;
  vfs.xAccess = Access;
  vfs.xFullPathname = FullPathname;
  vfs.xDlOpen = nullptr;
  vfs.xRandomness = Randomness;
  vfs.xSleep = Sleep;
  vfs.xCurrentTime = CurrentTime;
  vfs.xGetLastError = GetLastError;
  vfs.xCurrentTimeInt64 = CurrentTimeInt64;
  // Zero keeps this from becoming the default VFS: only connections that ask for kName meet the
  // faults.
  sqlite3_vfs_register(&vfs, 0);
}

FaultyVfs::~FaultyVfs() { sqlite3_vfs_unregister(&vfs); }

// The count is set before the fault is cleared; the other way round, a write on another thread
// could slip through uncounted. Zero or less kills at once.
void FaultyVfs::KillAfter(int writes) {
  writesToDeath = writes;
  fault = writes > 0 ? Fault::None : Fault::Killed;
}

bool FaultyVfs::Survives() {
  if (fault.load() == Fault::Killed) return false;
  int left = writesToDeath.load();
  // A successful exchange leaves the old count in left. After KillAfter(2), the first call sees 2
  // and passes, the second sees 1, passes and sets Killed, and the third is refused. A count of 0
  // skips the loop: no countdown is running.
  while (left > 0 && !writesToDeath.compare_exchange_weak(left, left - 1)) {
  }
  if (left != 1) return true;
  // This one was the last to reach the files.
  fault = Fault::Killed;
  return true;
}

}  // namespace testing_support
