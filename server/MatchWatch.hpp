#pragma once
// What operators learn of matches from a room's traffic. The service sees the match's calls by
// name and who leaves, not the rules: a match starts with SetGameStarted_RPC(true), finishes
// with the referee's Disconnect_RPC after the outcome, ends by departure when a player leaves a
// running match that still has a player, and is abandoned when its room closes otherwise. A room
// made for a match that closes before its second player came is counted as unfilled: the
// device's fall-back to the computer and a player leaving the wait look the same from here.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/net/protocol/NetValue.hpp"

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
  static constexpr const char* kStartMethod = "SetGameStarted_RPC";
  static constexpr const char* kFinishMethod = "Disconnect_RPC";

  void OnCall(std::uint64_t room, const std::string& method, const platform::NetArgs& args);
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
