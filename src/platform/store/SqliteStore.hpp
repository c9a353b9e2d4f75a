#pragma once
// The store on SQLite: one file per profile, WAL with synchronous writes so a value is on disk
// when the call returns. A file that cannot be read is moved aside and a fresh one started.
#include <filesystem>
#include <memory>

#include "platform/store/KeyValueStore.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class Log;

class SqliteStore final : public KeyValueStore {
 public:
  SqliteStore(std::filesystem::path file, Log& log);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  std::int32_t GetInt(std::string_view key) override;
  void SetInt(std::string_view key, std::int32_t value) override;
  std::string GetString(std::string_view key) override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) override;
  void DeleteAll() override;
  void Suspend() override;
  void Resume() override;

  const std::filesystem::path& File() const { return file; }
  bool IsOpen() const { return db != nullptr; }

 private:
  struct Statements;
  bool Open();
  // Opens the file again after Suspend; false when it is not open.
  bool EnsureOpen();
  void Close();
  void MoveAsideAndReopen(const char* why);
  bool Execute(sqlite3_stmt* statement, const char* what);

  std::filesystem::path file;
  Log& log;
  sqlite3* db = nullptr;
  std::unique_ptr<Statements> statements;
};

}  // namespace platform
