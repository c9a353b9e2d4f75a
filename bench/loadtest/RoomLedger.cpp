/*
 * Puts rooms together from the seats of single bots, and turns a ledger into text and back. Count
 * groups the seats by room name and compares the two players' counters, so the ledgers of all
 * threads and processes must be merged first, or a room split between them looks half empty.
 * Serialize and Parse must keep the same order of fields.
 */
#include "loadtest/RoomLedger.hpp"

#include <map>
#include <sstream>

namespace loadtest {

void RoomLedger::Merge(const RoomLedger& other) { seats.insert(seats.end(), other.seats.begin(), other.seats.end()); }

RoomTotals RoomLedger::Count() const {
  std::map<std::string, std::vector<const SeatRecord*>> rooms;
  for (const SeatRecord& seat : seats) rooms[seat.room].push_back(&seat);
  RoomTotals totals;
  for (const auto& [name, members] : rooms) {
    bool overfilled = members.size() > 2;
    for (const SeatRecord* seat : members) overfilled = overfilled || seat->overfilled;
    totals.overfilled += overfilled ? 1 : 0;
    // A room with three seats is counted as overfilled above and can't be held; a pair that saw a
    // third player can be both.
    if (members.size() != 2) continue;
    const SeatRecord& a = *members[0];
    const SeatRecord& b = *members[1];
    if (!a.paired || !b.paired || a.failed || b.failed || a.actor == b.actor) continue;
    ++totals.held;
    totals.complete += a.sent == b.received && b.sent == a.received ? 1 : 0;
  }
  return totals;
}

std::string RoomLedger::Serialize() const {
  std::ostringstream text;
  for (const SeatRecord& seat : seats) {
    text << seat.room << '\t' << seat.actor << '\t' << seat.sent << '\t' << seat.received << '\t' << seat.paired << '\t'
         << seat.failed << '\t' << seat.overfilled << '\n';
  }
  return text.str();
}

std::optional<RoomLedger> RoomLedger::Parse(const std::string& text) {
  RoomLedger ledger;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) return std::nullopt;
    SeatRecord seat{.room = line.substr(0, tab)};
    std::istringstream fields(line.substr(tab + 1));
    if (!(fields >> seat.actor >> seat.sent >> seat.received >> seat.paired >> seat.failed >> seat.overfilled)) {
      return std::nullopt;
    }
    ledger.Add(std::move(seat));
  }
  return ledger;
}

}  // namespace loadtest
