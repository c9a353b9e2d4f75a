#pragma once
// The store on SQLite: one file per profile, WAL with synchronous writes so a value is on disk
// when the call returns. A failure is judged before anything is done about it: a busy, locked,
// full or read-only file is transient (waited for, then retried; the values written meanwhile are
// held in memory), and only a file that integrity_check finds broken is moved aside (as a numbered
// copy) for a fresh one.
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "platform/store/KeyValueStore.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class Log;

struct SqliteStoreSettings {
  // How long one call waits for a file that another connection holds busy or locked.
  int busyTimeoutMs = 3000;
  // After a failure, how long the store leaves the file alone before it tries again, so a
  // locked or full disk costs one wait now and then, not one every frame.
  std::chrono::milliseconds retryInterval{2000};
  // The SQLite file system to use by name; empty for the default one.
  std::string vfs;
};

class SqliteStore final : public KeyValueStore {
 public:
  SqliteStore(std::filesystem::path file, Log& log, SqliteStoreSettings settings = {});
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  std::int32_t GetInt(std::string_view key) override;
  void SetInt(std::string_view key, std::int32_t value) override;
  std::string GetString(std::string_view key) override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) override;
  void DeleteAll() override;

  bool SaveFailing() override { return failing || readOnly || eraseHeld || !held.empty(); }
  void Suspend() override;
  void Resume() override;

  const std::filesystem::path& File() const { return file; }
  bool IsOpen() const { return db != nullptr; }
  bool IsReadOnly() const { return readOnly; }

 private:
  using Value = std::variant<std::int32_t, std::string>;
  using Values = std::map<std::string, Value, std::less<>>;
  enum class Outcome { Ready, Transient, Broken };
  struct Statements;

  std::optional<Value> Lookup(std::string_view key);
  std::optional<Value> ReadFromFile(std::string_view key, bool& failed);
  void Hold(std::string_view key, Value value);
  bool EnsureOpen(bool force);
  enum class Medium { Writable, ReadOnly };
  Outcome Open(Medium medium);
  bool MayBeReadOnlyMedium(int code) const;
  Outcome Configure();
  // SQLITE_OK for a file that passes SQLite's quick check, else the failure's code.
  int QuickCheck();
  Outcome Judge(int code, const char* during);
  void Close();
  bool MoveAside();
  // Values written while the file had never been read were worked out from defaults, not from
  // the player's progress: where the file holds its own value, the file's wins.
  void KeepTheFileOverValuesWrittenBlind();
  bool WriteHeld(bool force);
  bool WriteHeldInOneTransaction();
  void NoteFailure(const std::string& what);
  void NoteRecovery();
  bool RetryDue() const;
  // The whole wait the first time; once the store is failing, a retry only glances at the file.
  int BusyTimeoutMs() const;
  static constexpr int kRetryBusyTimeoutMs = 50;

  std::filesystem::path file;
  Log& log;
  SqliteStoreSettings settings;
  sqlite3* db = nullptr;
  std::unique_ptr<Statements> statements;
  bool readOnly = false;
  // Values written but not yet durable, and an erase still to be done before them.
  Values held;
  bool eraseHeld = false;
  // The values last read or written, served while the file cannot be read.
  Values known;
  bool failing = false;
  bool readsFailing = false;
  // Why the last open failed, logged once the store has tried every way in.
  std::string problem;
  int problemCode = 0;
  bool everOpened = false;
  std::chrono::steady_clock::time_point nextAttempt{};
};

}  // namespace platform
