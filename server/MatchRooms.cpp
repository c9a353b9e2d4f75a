/*
 * Passes each room's events to its referee and keeps `timetable`, a set of (due time, room) pairs,
 * in step with the `due` of each entry. After a referee has handled an event, Reschedule files the
 * room anew and has Announce report a start or an outcome once. What a referee sends comes back
 * through the RefereeLink overrides and goes on to `calls`; its shots go to `runner` and return
 * through ShotPlayed. Rooms travel by id and are looked up again at each step, since a room may
 * close in between.
 */
#include "server/MatchRooms.hpp"

#include <algorithm>

#include "match/TableTiers.hpp"

namespace server {

namespace {
void Add(referee::RefereeCounters& into, const referee::RefereeCounters& from) {
  into.shots += from.shots;
  into.rulings += from.rulings;
  into.capped += from.capped;
  into.turnsTimedOut += from.turnsTimedOut;
  into.lateSeconds += from.lateSeconds;
  // The worst case is a maximum, not a sum: merging 0.2 with 0.5 gives 0.5.
  into.latestSeconds = std::max(into.latestSeconds, from.latestSeconds);
}

void Add(PreviewCounters& into, const PreviewCounters& from) {
  into.relayed += from.relayed;
  into.dropped += from.dropped;
}
}  // namespace

bool MatchRooms::IsMatchRoom(const RoomSetup& setup, std::int32_t matchSize) {
  return setup.maxPlayers == matchSize && match::TableTiers::ForLobby(setup.lobby) != nullptr;
}

void MatchRooms::Open(RoomId room, const RoomSetup& setup) {
  referee::RefereeSetup rules = opening;
  // Needs a setup that IsMatchRoom accepted, because ForLobby gives null for a lobby that has no
  // tier.
  rules.callsCount = match::TableTiers::ForLobby(setup.lobby)->calledPocket;
  // RefereeLink is a private base, so the conversion has to happen inside this class; make_unique
  // could not do it.
  RefereeLink& link = *this;
  referees[room].referee = std::make_unique<RoomReferee>(room, rules, graceSeconds, link);
  ++opened;
}

void MatchRooms::Seat(RoomId room, std::int32_t actor, double at) {
  now = at;
  auto found = referees.find(room);
  if (found == referees.end()) return;
  found->second.referee->Seat(actor, at);
  Reschedule(room);
}

std::string MatchRooms::Call(RoomId room, std::int32_t actor, std::int32_t view, std::string_view method,
                             const platform::NetArgs& args, double at) {
  now = at;
  auto found = referees.find(room);
  if (found == referees.end()) return "no referee";
  std::string refusal = found->second.referee->OnCall(actor, view, method, args, at);
  if (!refusal.empty()) ++refused;
  Reschedule(room);
  return refusal;
}

void MatchRooms::Leave(RoomId room, std::int32_t actor) {
  auto found = referees.find(room);
  if (found == referees.end()) return;
  found->second.referee->OnLeave(actor);
  Reschedule(room);
}

bool MatchRooms::Hold(RoomId room, std::int32_t actor, double at) {
  now = at;
  auto found = referees.find(room);
  if (found == referees.end() || !found->second.referee->Hold(actor, at)) return false;
  Reschedule(room);
  return true;
}

bool MatchRooms::Held(RoomId room, std::int32_t actor) const {
  auto found = referees.find(room);
  return found != referees.end() && found->second.referee->Held(actor);
}

void MatchRooms::Return(RoomId room, std::int32_t actor, double at) {
  now = at;
  auto found = referees.find(room);
  if (found == referees.end()) return;
  found->second.referee->Return(actor, at);
  Reschedule(room);
}

void MatchRooms::Close(RoomId room) {
  auto found = referees.find(room);
  if (found == referees.end()) return;
  // Tick takes it for granted that a room in the timetable has a referee, so the pair must go when
  // the entry does.
  if (found->second.due) timetable.erase({*found->second.due, room});
  // The counters are folded into the closed sums before the referee is destroyed, or Totals would
  // drop when a room closes.
  Add(closed, found->second.referee->Match().Counters());
  Add(closedPreviews, found->second.referee->Previews());
  referees.erase(found);
}

void MatchRooms::Tick(double at) {
  now = at;
  while (!timetable.empty() && timetable.begin()->first <= at) {
    const RoomId room = timetable.begin()->second;
    // The pair is removed and `due` cleared together, before the referee runs. Reschedule then
    // sees any next due time as a change and files it, even one equal to the old. A room due again
    // by `at` is run again in this same loop, which ends only once the earliest time is later than
    // `at`.
    timetable.erase(timetable.begin());
    auto found = referees.find(room);
    found->second.due.reset();
    found->second.referee->Tick(at);
    Reschedule(room);
  }
}

void MatchRooms::VoidRunning() {
  std::vector<RoomId> running;
  for (auto& [room, entry] : referees) {
    const referee::MatchReferee& match = entry.referee->Match();
    // A match that has not started, or already has its outcome, is left as it is.
    if (match.Started() && !match.Decided()) running.push_back(room);
  }
  // Each ruling goes out as from a handler; rooms are looked up afresh, since one may close.
  for (RoomId room : running) {
    calls.AsHandler([&] {
      auto found = referees.find(room);
      if (found == referees.end()) return;
      found->second.referee->Match().Void();
      Reschedule(room);
    });
  }
}

void MatchRooms::Reschedule(RoomId room) {
  auto found = referees.find(room);
  if (found == referees.end()) return;
  Entry& entry = found->second;
  const std::optional<double> due = entry.referee->NextDue();
  if (due != entry.due) {
    // The set finds a pair by its exact value, so the old time must be erased before `entry.due`
    // is overwritten. A room moved from 12.0 to 15.0 loses {12.0, room} and gains {15.0, room};
    // one with nothing due stays out of the set.
    if (entry.due) timetable.erase({*entry.due, room});
    entry.due = due;
    if (due) timetable.insert({*due, room});
  }
  Announce(room);
}

void MatchRooms::Announce(RoomId room) {
  auto found = referees.find(room);
  if (found == referees.end()) return;
  Entry& entry = found->second;
  const RoomReferee& referee = *entry.referee;
  // The flag is set before the call is made, so an Announce reached again from inside the callback
  // does not report the start twice. It stays false until the match has started.
  if (referee.Match().Started() && !std::exchange(entry.started, true)) calls.MatchStarted(room);
  if (referee.Match().Decided() && !std::exchange(entry.decided, true)) {
    calls.MatchDecided(room, referee.Match().Current(), [&](std::int32_t actor) { return referee.SeatOf(actor); });
  }
}

RefereeTotals MatchRooms::Totals() const {
  // Begins with what closed rooms left behind and adds the live referees, while `rooms` counts the
  // live ones alone.
  referee::RefereeCounters all = closed;
  PreviewCounters previews = closedPreviews;
  for (const auto& [room, entry] : referees) {
    Add(all, entry.referee->Match().Counters());
    Add(previews, entry.referee->Previews());
  }
  return {.rooms = referees.size(),
          .shots = all.shots,
          .rulings = all.rulings,
          .capped = all.capped,
          .turnsTimedOut = all.turnsTimedOut,
          .refusedCalls = refused,
          .previewsRelayed = previews.relayed,
          .previewsDropped = previews.dropped,
          .lateSeconds = all.lateSeconds,
          .latestSeconds = all.latestSeconds};
}

const referee::MatchReferee* MatchRooms::Referee(RoomId room) const {
  auto found = referees.find(room);
  return found == referees.end() ? nullptr : &found->second.referee->Match();
}

void MatchRooms::SendFromService(RoomId room, std::int32_t view, std::string_view method, const platform::NetArgs& args,
                                 referee::Keep keep) {
  // The seats' tokens go out before the start, and the outcome is recorded before its ruling.
  Announce(room);
  calls.CallRoom(room, referee::MatchCalls::kServiceSender, 0, view, method, args, keep);
}

void MatchRooms::RelayFrom(RoomId room, std::int32_t actor, std::int32_t view, std::string_view method,
                           const platform::NetArgs& args) {
  // The actor is passed both as the sender and as the player to leave out, so it does not get its
  // own call back.
  calls.CallRoom(room, actor, actor, view, method, args, referee::Keep::No);
}

void MatchRooms::SendToActor(RoomId room, std::int32_t actor, std::int32_t view, std::string_view method,
                             const platform::NetArgs& args) {
  calls.CallActor(room, actor, view, method, args);
}

void MatchRooms::PlayShot(RoomId room, std::uint64_t shot, ShotJob job) {
  // The callback holds the room's id rather than its entry, as the result may come after the room
  // is gone. It also holds `this`, so this object must outlive the jobs it has handed to the
  // runner.
  runner.Run(job, [this, room, shot](const referee::ShotResult& result) {
    calls.AsHandler([&] { ShotPlayed(room, shot, result); });
  });
}

void MatchRooms::ShotPlayed(RoomId room, std::uint64_t shot, const referee::ShotResult& result) {
  auto found = referees.find(room);
  // The room closed while its shot was played.
  if (found == referees.end()) return;
  // A result carries no time of its own, so the referee is given the time last passed in by the
  // service.
  found->second.referee->Match().Simulated(shot, result, now);
  Reschedule(room);
}

}  // namespace server
