/*
 * Each room's flags let a started match add to at most one of finished, departures and abandoned,
 * whichever comes first.
 */
#include "server/MatchWatch.hpp"

namespace server {

void MatchWatch::OnStarted(std::uint64_t room) {
  Progress& progress = rooms[room];
  if (progress.started) return;
  progress.started = true;
  ++counts.started;
}

void MatchWatch::OnFinished(std::uint64_t room) {
  auto found = rooms.find(room);
  if (found == rooms.end() || !found->second.started || found->second.ended) return;
  found->second.ended = true;
  ++counts.finished;
}

void MatchWatch::OnLeave(std::uint64_t room, bool othersRemain) {
  auto found = rooms.find(room);
  // When the last player leaves, ended stays false, so OnClose counts the match as abandoned.
  if (found == rooms.end() || !found->second.started || found->second.ended || !othersRemain) return;
  found->second.ended = true;
  ++counts.departures;
}

void MatchWatch::OnClose(std::uint64_t room, bool matchRoom) {
  auto found = rooms.find(room);
  // Copied because erase invalidates found; an unknown room reads as all false, so a match room
  // still counts as unfilled.
  const Progress progress = found == rooms.end() ? Progress{} : found->second;
  if (found != rooms.end()) rooms.erase(found);
  if (progress.started && !progress.ended) ++counts.abandoned;
  if (matchRoom && !progress.filled) ++counts.unfilled;
}

}  // namespace server
