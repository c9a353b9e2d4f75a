#pragma once
// The service's record of how each seat's match ended, kept a day in a SQLite file (or, with no
// path, in memory: a service that keeps nothing across a restart). A seat is recorded once: the
// first result written stands, and a later write of the same seat changes nothing. Seats are
// known by a digest of their token, never the token itself, so the file proves no seat to
// whoever reads it. Every write is committed with a synchronous commit before it returns.
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/core/Log.hpp"
#include "platform/net/protocol/Messages.hpp"

namespace platform {

struct SeatOutcome {
  std::string seatToken;
  SettleResult result = SettleResult::Void;
};

class OutcomeFile {
 public:
  static constexpr double kKeepSeconds = 24.0 * 3600.0;

  OutcomeFile(const std::filesystem::path& path, Log& log, double keepSeconds = kKeepSeconds);
  ~OutcomeFile();
  OutcomeFile(const OutcomeFile&) = delete;
  OutcomeFile& operator=(const OutcomeFile&) = delete;

  bool Usable() const { return db != nullptr; }
  // Writes each seat not yet recorded, all in one transaction, at `unixSeconds`; records past
  // their day go. False when the file refused the write (logged).
  bool Record(std::span<const SeatOutcome> seats, double unixSeconds);
  // The seat's result as first recorded, if that was within its day of `unixSeconds`.
  std::optional<SettleResult> Find(const std::string& seatToken, double unixSeconds);
  // The digest a seat is known by, in hex (a fleet keys its shared records by it too).
  static std::string DigestHex(const std::string& seatToken);
  // The bytes one seat's row takes in the file's table (its digest, result and time).
  static std::size_t RowBytes();

 private:
  struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
  };
  struct StatementCloser {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
  };
  using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

  bool Exec(const char* sql);
  Statement Prepare(const char* sql);
  bool Fail(const char* during);

  Log& log;
  std::string where;
  double keepSeconds;
  std::unique_ptr<sqlite3, Closer> owned;
  sqlite3* db = nullptr;
};

}  // namespace platform
