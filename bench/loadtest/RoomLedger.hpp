#pragma once
// Which bots ended up in which room, and whether each room got everything it was sent. Players
// meet by random join in shared lobbies, so a room's two players may belong to different driver
// threads or processes: every bot's seat is recorded and the rooms are put together at the end.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace loadtest {

struct SeatRecord {
  // The lobby and the room's name there: unique in the fleet.
  std::string room;
  std::int32_t actor = 0;
  std::uint64_t sent = 0;
  std::uint64_t received = 0;
  // Seated with a partner when the measured seconds ended, and the connection never lost.
  bool paired = false;
  bool failed = false;
  // A third player was seen in the room.
  bool overfilled = false;
};

struct RoomTotals {
  // Rooms with exactly two seated players.
  int held = 0;
  // Held rooms whose players each received every relayed message the other sent.
  int complete = 0;
  int overfilled = 0;
};

class RoomLedger {
 public:
  void Add(SeatRecord seat) { seats.push_back(std::move(seat)); }
  void Merge(const RoomLedger& other);
  RoomTotals Count() const;
  std::size_t Seats() const { return seats.size(); }

  // One line a seat, fields separated by tabs (room names never hold one).
  std::string Serialize() const;
  static std::optional<RoomLedger> Parse(const std::string& text);

 private:
  std::vector<SeatRecord> seats;
};

}  // namespace loadtest
