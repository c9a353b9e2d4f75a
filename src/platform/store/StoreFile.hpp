#pragma once
// The store's SQLite file, used by one thread at a time (the store's writer): opened for writing
// (WAL with synchronous commits, so a batch is on disk once Write returns), every value read, a
// batch written in one transaction, closed. A failure is judged before anything is done about it:
// busy, locked, full, read-only and I/O failures are transient (tried again later), and only a
// file that integrity_check finds broken is moved aside (as a numbered copy) for a fresh one. A
// file that cannot be written may still be read as it stands. What it has to tell is kept as
// notes, for the caller to log on its own thread.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/store/SqliteStoreSettings.hpp"
#include "platform/store/StoreBatch.hpp"

struct sqlite3;

namespace platform {

class StoreFile {
 public:
  StoreFile(std::filesystem::path file, SqliteStoreSettings settings);
  ~StoreFile();
  StoreFile(const StoreFile&) = delete;
  StoreFile& operator=(const StoreFile&) = delete;

  // Opens the file for writing, waiting at most busyTimeoutMs on another connection's lock.
  // False when it cannot be written now; Problem() says why.
  bool OpenForWriting(int busyTimeoutMs);
  // Every value of the open file; empty when it could not be read (the file is closed then).
  std::optional<StoreValues> ReadAll();
  // After an open that failed in a way that leaves the file readable (a read-only medium, a
  // full disk): every value as the file stands, read without making a write-ahead log beside it.
  std::optional<StoreValues> ReadAsItStands();
  bool Write(const StoreBatch& batch);
  void Close();

  bool IsOpen() const { return db != nullptr; }
  const std::filesystem::path& Path() const { return file; }
  const std::string& Problem() const { return problem; }
  std::vector<LogLine> TakeNotes();

 private:
  enum class Outcome { Ready, Transient, Broken };
  enum class Medium { Writable, AsItStands };
  struct Statements;

  Outcome Open(Medium medium, int busyTimeoutMs);
  Outcome Configure(Medium medium, int busyTimeoutMs);
  // SQLITE_OK for a file that passes SQLite's quick check, else the failure's code.
  int QuickCheck();
  Outcome Judge(int code, const char* during);
  bool MayBeReadAsItStands() const;
  bool MoveAside();
  bool WriteInOneTransaction(const StoreBatch& batch);
  void Note(LogLevel level, std::string text);

  std::filesystem::path file;
  SqliteStoreSettings settings;
  sqlite3* db = nullptr;
  std::unique_ptr<Statements> statements;
  std::string problem;
  int problemCode = 0;
  std::vector<LogLine> notes;
};

}  // namespace platform
