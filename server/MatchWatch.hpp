#pragma once
// What operators learn of matches in this node's rooms. The referee says when a match starts
// and when it reaches its outcome on the table; a player leaving a running match that still has
// a player is a departure; a match room that closes otherwise is abandoned. A room made for a
// match that closes before its second player came is counted as unfilled: the device's fall-back
// to the computer and a player leaving the wait look the same from here.
#include <cstdint>
#include <unordered_map>

namespace server {

struct MatchCounts {
  std::uint64_t started = 0;
  std::uint64_t finished = 0;
  std::uint64_t departures = 0;
  std::uint64_t abandoned = 0;
  std::uint64_t unfilled = 0;
};

class MatchWatch {
 public:
  void OnStarted(std::uint64_t room);
  // The outcome came on the table (a departure is counted by OnLeave).
  void OnFinished(std::uint64_t room);
  // A room made for a match has every seat taken.
  void OnFilled(std::uint64_t room) { rooms[room].filled = true; }
  void OnLeave(std::uint64_t room, bool othersRemain);
  void OnClose(std::uint64_t room, bool matchRoom);
  const MatchCounts& Counts() const { return counts; }

 private:
  struct Progress {
    bool filled = false;
    bool started = false;
    bool ended = false;
  };

  std::unordered_map<std::uint64_t, Progress> rooms;
  MatchCounts counts;
};

}  // namespace server
