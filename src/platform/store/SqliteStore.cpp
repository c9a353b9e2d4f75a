#include "platform/store/SqliteStore.hpp"

#include <sqlite3.h>

#include <system_error>

#include "platform/core/Log.hpp"

namespace platform {

namespace {
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, ivalue INTEGER, tvalue TEXT)";

struct StatementDeleter {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

Statement Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) return nullptr;
  return Statement(raw);
}

void BindText(sqlite3_stmt* s, int index, std::string_view text) {
  sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}
}  // namespace

struct SqliteStore::Statements {
  Statement getInt, getText, setInt, setText, has, clear;
};

SqliteStore::SqliteStore(std::filesystem::path storeFile, Log& log) : file(std::move(storeFile)), log(log) {
  std::error_code ignored;
  std::filesystem::create_directories(file.parent_path(), ignored);
  if (!Open()) MoveAsideAndReopen("it could not be opened as a store");
}

SqliteStore::~SqliteStore() { Close(); }

bool SqliteStore::Open() {
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    Close();
    return false;
  }
  sqlite3_busy_timeout(db, 2000);
  const bool ready = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) == SQLITE_OK &&
                     sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) == SQLITE_OK &&
                     sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) == SQLITE_OK;
  Statement check = ready ? Prepare(db, "PRAGMA quick_check") : nullptr;
  const bool healthy = check && sqlite3_step(check.get()) == SQLITE_ROW &&
                       std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0))) == "ok";
  check.reset();
  if (!healthy) {
    Close();
    return false;
  }
  statements = std::make_unique<Statements>();
  statements->getInt = Prepare(db, "SELECT ivalue FROM kv WHERE key = ?1");
  statements->getText = Prepare(db, "SELECT tvalue FROM kv WHERE key = ?1");
  statements->setInt = Prepare(db, "INSERT OR REPLACE INTO kv (key, ivalue, tvalue) VALUES (?1, ?2, NULL)");
  statements->setText = Prepare(db, "INSERT OR REPLACE INTO kv (key, ivalue, tvalue) VALUES (?1, NULL, ?2)");
  statements->has = Prepare(db, "SELECT 1 FROM kv WHERE key = ?1");
  statements->clear = Prepare(db, "DELETE FROM kv");
  return true;
}

void SqliteStore::Close() {
  statements.reset();
  if (db) sqlite3_close_v2(db);
  db = nullptr;
}

void SqliteStore::MoveAsideAndReopen(const char* why) {
  Close();
  std::filesystem::path aside = file;
  aside += ".unreadable";
  std::error_code ignored;
  std::filesystem::rename(file, aside, ignored);
  for (const char* suffix : {"-wal", "-shm"}) {
    std::filesystem::path side = file;
    side += suffix;
    std::filesystem::remove(side, ignored);
  }
  log.Error("store " + file.string() + " was moved aside to " + aside.string() + " because " + why +
            "; starting a fresh store");
  if (!Open()) log.Error("a fresh store could not be made at " + file.string() + "; nothing will be kept");
}

bool SqliteStore::EnsureOpen() {
  if (!db && !Open()) log.Error("store " + file.string() + " could not be opened again");
  return statements != nullptr;
}

void SqliteStore::Suspend() {
  // Closing the last connection checkpoints the write-ahead log into the file and removes it.
  Close();
}

void SqliteStore::Resume() { EnsureOpen(); }

bool SqliteStore::Execute(sqlite3_stmt* statement, const char* what) {
  const int result = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (result == SQLITE_DONE || result == SQLITE_ROW) return true;
  log.Error(std::string("store ") + what + " failed: " + sqlite3_errmsg(db));
  return false;
}

std::int32_t SqliteStore::GetInt(std::string_view key) {
  if (!EnsureOpen()) return 0;
  sqlite3_stmt* s = statements->getInt.get();
  BindText(s, 1, key);
  std::int32_t value = 0;
  if (sqlite3_step(s) == SQLITE_ROW && sqlite3_column_type(s, 0) == SQLITE_INTEGER) {
    value = static_cast<std::int32_t>(sqlite3_column_int64(s, 0));
  }
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  return value;
}

void SqliteStore::SetInt(std::string_view key, std::int32_t value) {
  if (!EnsureOpen()) return;
  sqlite3_stmt* s = statements->setInt.get();
  BindText(s, 1, key);
  sqlite3_bind_int64(s, 2, value);
  Execute(s, "write");
}

std::string SqliteStore::GetString(std::string_view key) {
  if (!EnsureOpen()) return {};
  sqlite3_stmt* s = statements->getText.get();
  BindText(s, 1, key);
  std::string value;
  if (sqlite3_step(s) == SQLITE_ROW && sqlite3_column_type(s, 0) == SQLITE_TEXT) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    value.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
  }
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  return value;
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
  if (!EnsureOpen()) return;
  sqlite3_stmt* s = statements->setText.get();
  BindText(s, 1, key);
  BindText(s, 2, value);
  Execute(s, "write");
}

bool SqliteStore::HasKey(std::string_view key) {
  if (!EnsureOpen()) return false;
  sqlite3_stmt* s = statements->has.get();
  BindText(s, 1, key);
  const bool found = sqlite3_step(s) == SQLITE_ROW;
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  return found;
}

void SqliteStore::DeleteAll() {
  if (EnsureOpen()) Execute(statements->clear.get(), "erase");
}

}  // namespace platform
