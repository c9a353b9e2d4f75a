#pragma once
// The service's match rooms: a room made for two in one of the game's lobbies has a referee
// (RoomReferee) from its creation; the match starts when its second player sits down. Keeps the
// referees' timetable, so each tick wakes only the referees with something due, and has their
// shots played by the ShotRunner, results coming back on the service's thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "server/Room.hpp"
#include "server/RoomReferee.hpp"
#include "server/ShotRunner.hpp"

namespace server {

// How the referees reach the players of their rooms.
class RoomCalls {
 public:
  virtual ~RoomCalls() = default;
  // To every player of the room but `except` (0: none), from `sender` (0: the service).
  virtual void CallRoom(RoomId room, std::int32_t sender, std::int32_t except, std::int32_t view,
                        std::string_view method, const platform::NetArgs& args, referee::Keep keep) = 0;
  // To the one player `actor` of the room, from the service.
  virtual void CallActor(RoomId room, std::int32_t actor, std::int32_t view, std::string_view method,
                         const platform::NetArgs& args) = 0;
  // Runs `work` as one of the service's handlers: a close that its sends cause waits until it is
  // done. For the shots' results, which come from outside every handler.
  virtual void AsHandler(const std::function<void()>& work) = 0;
  // The room's match started, or reached its outcome: each is told before the referee's call
  // that shows it to the players goes out. `seatOf` gives an actor's seat (1 or 2; 0: none).
  virtual void MatchStarted(RoomId room) = 0;
  virtual void MatchDecided(RoomId room, const referee::Ruling& ruling,
                            const std::function<std::int32_t(std::int32_t actor)>& seatOf) = 0;
};

struct RefereeTotals {
  std::uint64_t rooms = 0;
  std::uint64_t shots = 0;
  std::uint64_t rulings = 0;
  std::uint64_t capped = 0;
  std::uint64_t turnsTimedOut = 0;
  std::uint64_t refusedCalls = 0;
  std::uint64_t previewsRelayed = 0;
  std::uint64_t previewsDropped = 0;
  double lateSeconds = 0.0;
  double latestSeconds = 0.0;
};

class MatchRooms final : private RefereeLink {
 public:
  MatchRooms(RoomCalls& calls, ShotRunner& runner, double graceSeconds)
      : calls(calls), runner(runner), graceSeconds(graceSeconds) {}

  static bool IsMatchRoom(const RoomSetup& setup, std::int32_t matchSize);

  void Open(RoomId room, const RoomSetup& setup);
  // The position new match rooms open on: the rack, unless a test sets up another.
  void OpenOn(referee::RefereeSetup position) { opening = std::move(position); }
  bool Has(RoomId room) const { return referees.contains(room); }
  // A player came into the room.
  void Seat(RoomId room, std::int32_t actor, double now);
  // Empty when the referee took the call; otherwise why it was refused.
  std::string Call(RoomId room, std::int32_t actor, std::int32_t view, std::string_view method,
                   const platform::NetArgs& args, double now);
  void Leave(RoomId room, std::int32_t actor);
  // The actor's link was cut: true when its seat is held for its grace (RoomReferee::Hold).
  bool Hold(RoomId room, std::int32_t actor, double now);
  bool Held(RoomId room, std::int32_t actor) const;
  void Return(RoomId room, std::int32_t actor, double now);
  void Close(RoomId room);
  // Every running match ends void now (this node lost its lease: the fleet voids its matches).
  void VoidRunning();
  // Runs what is due at `now`: rulings whose shot has played out, turns whose clock has run out.
  void Tick(double now);
  RefereeTotals Totals() const;
  const referee::MatchReferee* Referee(RoomId room) const;

 private:
  void SendFromService(RoomId room, std::int32_t view, std::string_view method, const platform::NetArgs& args,
                       referee::Keep keep) override;
  void RelayFrom(RoomId room, std::int32_t actor, std::int32_t view, std::string_view method,
                 const platform::NetArgs& args) override;
  void SendToActor(RoomId room, std::int32_t actor, std::int32_t view, std::string_view method,
                   const platform::NetArgs& args) override;
  void PlayShot(RoomId room, std::uint64_t shot, ShotJob job) override;
  void ShotPlayed(RoomId room, std::uint64_t shot, const referee::ShotResult& result);
  // After every call into a referee: puts it in the timetable at its next due time (or takes it
  // out) and tells the service when its match started or ended.
  void Reschedule(RoomId room);
  // Tells the service of a start or an outcome it has not heard of yet.
  void Announce(RoomId room);

  struct Entry {
    std::unique_ptr<RoomReferee> referee;
    std::optional<double> due;
    bool started = false;
    bool decided = false;
  };

  RoomCalls& calls;
  ShotRunner& runner;
  double graceSeconds;
  referee::RefereeSetup opening;
  std::unordered_map<RoomId, Entry> referees;
  std::set<std::pair<double, RoomId>> timetable;
  // The service's time as last told, for results that come back between its calls.
  double now = 0.0;
  std::uint64_t opened = 0;
  std::uint64_t refused = 0;
  // What closed rooms' referees came to.
  referee::RefereeCounters closed;
  PreviewCounters closedPreviews;
};

}  // namespace server
