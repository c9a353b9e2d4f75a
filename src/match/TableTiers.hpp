#pragma once
// Every wager table of the game in one list: what it demands, what a match there costs and pays,
// the online lobby it joins, its cloth, whether it is the beginners' table and whether the black
// must go into a called pocket. The table choices and their labels, the command line, the
// autoplay and both matches read it; a new table is a new row.
//
// Online, a lobby plays for the stakes of its first table: the four upper tables all meet in
// "Lobby3" and play the 1000 table's match, so they differ only in the balance they demand.
// Offline, every table plays for its own fee.
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

namespace match {

enum class Cloth { blue, red, green };

struct TableTier {
  std::int32_t demanded = 0;  // the balance the table asks for; its button is "Play<demanded>"
  std::int32_t fee = 0;       // taken when a match at this table starts
  const char* lobby = "";     // the online lobby the table joins
  Cloth cloth = Cloth::blue;
  bool beginner = false;     // offline, choosing it marks the beginner flag "Category"
  bool calledPocket = true;  // the black must go into the pocket its shooter called

  constexpr std::int32_t Prize() const { return 2 * fee; }
  std::string ButtonName() const { return "Play" + std::to_string(demanded); }
};

class TableTiers {
 public:
  static constexpr TableTier kTables[] = {
      {.demanded = 100, .fee = 100, .lobby = "Lobby1", .cloth = Cloth::blue, .beginner = true, .calledPocket = false},
      {.demanded = 500, .fee = 500, .lobby = "Lobby2", .cloth = Cloth::red},
      {.demanded = 1000, .fee = 1000, .lobby = "Lobby3", .cloth = Cloth::green},
      {.demanded = 5000, .fee = 5000, .lobby = "Lobby3", .cloth = Cloth::green},
      {.demanded = 20000, .fee = 20000, .lobby = "Lobby3", .cloth = Cloth::red},
      {.demanded = 50000, .fee = 50000, .lobby = "Lobby3", .cloth = Cloth::red},
  };
  static constexpr std::size_t kCount = std::size(kTables);
  // What the online fall-back plays the computer for, as does a match started without a table.
  static constexpr std::int32_t kFallBackFee = 25;

  // The table whose button demands this balance; null when no table does.
  static const TableTier* Find(std::int32_t demanded);
  // The stakes of a match that plays for this fee: the table that charges it, or for a fee no
  // table charges (the fall-back's) plain stakes of that fee on blue cloth, pocket called.
  static TableTier ForFee(std::int32_t fee);
  // The table whose stakes an online lobby plays for (its first); null for a lobby no table joins.
  static constexpr const TableTier* ForLobby(std::string_view lobby) {
    for (const TableTier& table : kTables) {
      if (lobby == table.lobby) return &table;
    }
    return nullptr;
  }
  // What a match chosen at this table plays for: online its lobby's stakes, offline its own.
  static const TableTier& OnlineStakes(const TableTier& table) { return *ForLobby(table.lobby); }
  // "100, 500, 1000, ...", for the command line's help and its refusals.
  static std::string List();

  // A faulty row fails the build (below): no two buttons with one name, no two fees alike, the
  // fall-back's included (a match finds its stakes by its fee), and no table that admits a
  // balance its match cannot pay from, online or offline, or that its lobby would refuse.
  static constexpr bool RowsHold();
};

constexpr bool TableTiers::RowsHold() {
  for (std::size_t i = 0; i < kCount; ++i) {
    const TableTier& table = kTables[i];
    const TableTier& stakes = *ForLobby(table.lobby);
    if (table.fee > table.demanded || stakes.fee > table.demanded || stakes.demanded > table.demanded) return false;
    if (table.fee == kFallBackFee) return false;
    for (std::size_t j = i + 1; j < kCount; ++j) {
      if (kTables[j].demanded == table.demanded || kTables[j].fee == table.fee) return false;
    }
  }
  return true;
}
static_assert(TableTiers::RowsHold(), "TableTiers::kTables: a row breaks the rules above it");

}  // namespace match
