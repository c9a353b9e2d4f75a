#pragma once
// The store on SQLite, one file per profile. The game reads and writes an in-memory copy of every
// value, so a write takes effect at once as the game sees it and the frame thread never waits on
// the file. The store's own writer thread writes what changed, each batch in one transaction with
// synchronous commits and in the order the game made the changes, so the file always holds a
// state the game has been in. A file that refuses a write (full, locked, read-only) keeps the
// values in memory and is tried again every retryInterval; until a write succeeds the store says
// so (SaveFailing). A file that can be read but not written (a read-only medium, a disk full at
// start) is read as it stands. Values written before the file could ever be read were worked out
// from defaults, not from the player's progress: where the file holds its own, the file's wins.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/store/KeyValueStore.hpp"
#include "platform/store/SqliteStoreSettings.hpp"
#include "platform/store/StoreBatch.hpp"
#include "platform/store/StoreFile.hpp"

namespace platform {

class SqliteStore final : public KeyValueStore {
 public:
  // Reads the file before it returns, unless another program holds it locked: then the writer
  // reads it as soon as it can.
  SqliteStore(std::filesystem::path file, Log& log, SqliteStoreSettings settings = {});
  // The writer has one last try at what is held, then the file is closed.
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  std::int32_t GetInt(std::string_view key) override;
  void SetInt(std::string_view key, std::int32_t value) override;
  std::string GetString(std::string_view key) override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) override;
  void DeleteAll() override;
  // In one batch of the writer's, so in one transaction.
  void SetTogether(const StoreValues& values) override;

  bool SaveFailing() override;
  void Suspend() override;
  void Resume() override;
  void WaitForWrites() override;

  const std::filesystem::path& File() const { return file.Path(); }
  bool IsOpen();
  bool IsReadOnly();

 private:
  using Lock = std::unique_lock<std::mutex>;
  static constexpr int kStartBusyTimeoutMs = 50;

  // Hands the writer's notes to the log, on the caller's thread (the log is the frame thread's).
  void RelayNotes();
  // The lock, once the notes are relayed.
  Lock Enter();
  std::optional<StoreValue> Lookup(std::string_view key);
  void Put(std::string_view key, StoreValue value);

  // The writer thread: a round whenever something waits and the retry is due, or one is asked for.
  void RunWriter();
  bool WorkWaiting() const;
  // One round: try the file if anything waits for it, then close it if asked to.
  void WriteRound(int busyTimeoutMs, bool last);
  // Opens and reads the file if need be, writes what is held and records how it went.
  void TryTheFile(int busyTimeoutMs);
  void AdoptTheFile(const StoreValues& fileValues);
  void Record(bool canWrite, bool readAsItStands);

  Log& log;
  SqliteStoreSettings settings;
  // Used by the writer alone (and by the constructor before the writer starts).
  StoreFile file;

  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable roundDone;
  // Every value as the game sees it, and what of it the file does not hold yet.
  StoreValues values;
  StoreBatch held;
  bool everRead = false;
  bool cannotWrite = false;
  bool readOnly = false;
  bool open = false;
  bool suspendWanted = false;
  bool resumeWanted = false;
  bool stopping = false;
  std::uint64_t roundsAsked = 0;
  std::uint64_t roundsDone = 0;
  std::chrono::steady_clock::time_point nextTry{};
  std::vector<LogLine> notes;
  // Last: it starts once everything above is in place.
  std::thread writer;
};

}  // namespace platform
