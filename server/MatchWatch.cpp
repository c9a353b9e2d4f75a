/*
 * Moves each room through started and ended flags and adds to a total at each change. Since ended
 * is set once, a match counts as finished, departed or abandoned, never two of these.
 */
#include "server/MatchWatch.hpp"

namespace server {

void MatchWatch::OnCall(std::uint64_t room, const std::string& method, const platform::NetArgs& args) {
  if (method == kStartMethod) {
    const bool* running = args.empty() ? nullptr : std::get_if<bool>(&args.front());
    Progress& progress = rooms[room];
    // Repeated start calls count once, and a missing or non-bool first argument is ignored.
    if (running && *running && !progress.started) {
      progress.started = true;
      ++counts.started;
    }
  } else if (method == kFinishMethod) {
    auto found = rooms.find(room);
    if (found == rooms.end() || !found->second.started || found->second.ended) return;
    found->second.ended = true;
    ++counts.finished;
  }
}

void MatchWatch::OnLeave(std::uint64_t room, bool othersRemain) {
  auto found = rooms.find(room);
  if (found == rooms.end() || !found->second.started || found->second.ended || !othersRemain) return;
  found->second.ended = true;
  ++counts.departures;
}

void MatchWatch::OnClose(std::uint64_t room, bool matchRoom) {
  auto found = rooms.find(room);
  // Copied because the entry is erased next; an unknown match room counts as unfilled.
  const Progress progress = found == rooms.end() ? Progress{} : found->second;
  if (found != rooms.end()) rooms.erase(found);
  if (progress.started && !progress.ended) ++counts.abandoned;
  if (matchRoom && !progress.filled) ++counts.unfilled;
}

}  // namespace server
