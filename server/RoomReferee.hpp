#pragma once
// The referee of one match room inside the room service. Before the match, it waits for two
// players and for both devices to be ready: a device sends its avatar first thing when its match
// scene comes up, so a call from the service finds a scene to run in (a device that is still
// loading would drop it). Then the players are seated by arrival (the first in the room is seat
// 1, as the devices number themselves) and the match starts. It turns the seats' calls into the
// referee's intents and the referee's calls into the service's sends, and hands its shots to the
// service to be played. A seat whose link is cut during the match is held for its player's grace
// (a budget for the whole match, however many drops use it), with the clock paused: past it, the
// absent player loses by departure, or nobody wins if the other seat is away too. Aim previews
// never reach the referee: the shooter's are relayed to the other seat here, only while the
// referee says the shooter may aim, at most MatchCalls::kPreviewsPerSecond (a burst of
// kPreviewBurst absorbs the network's jitter); the others are dropped without a word, as a late
// preview of an honest device may be.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "referee/MatchReferee.hpp"
#include "server/RoomDirectory.hpp"
#include "server/ShotRunner.hpp"
#include "server/TokenBucket.hpp"

namespace server {

// What a room's referee needs of the service.
class RefereeLink {
 public:
  virtual ~RefereeLink() = default;
  // To every player of the room, with sender 0.
  virtual void SendFromService(RoomId room, std::int32_t view, std::string_view method, const platform::NetArgs& args,
                               referee::Keep keep) = 0;
  // To the one player `actor`, from the service.
  virtual void SendToActor(RoomId room, std::int32_t actor, std::int32_t view, std::string_view method,
                           const platform::NetArgs& args) = 0;
  // To every player of the room but `actor`, stamped with `actor`.
  virtual void RelayFrom(RoomId room, std::int32_t actor, std::int32_t view, std::string_view method,
                         const platform::NetArgs& args) = 0;
  // Plays the shot and hands the result to the room's referee (MatchReferee::Simulated) later.
  virtual void PlayShot(RoomId room, std::uint64_t shot, ShotJob job) = 0;
};

struct PreviewCounters {
  std::uint64_t relayed = 0;
  std::uint64_t dropped = 0;
};

class RoomReferee final : public referee::RefereeOutlet {
 public:
  static constexpr double kPreviewBurst = 2.0;

  RoomReferee(RoomId room, referee::RefereeSetup setup, double graceSeconds, RefereeLink& link);
  RoomReferee(const RoomReferee&) = delete;
  RoomReferee& operator=(const RoomReferee&) = delete;

  // A player came into the room.
  void Seat(std::int32_t actor, double now);
  // Empty when taken; otherwise why the call was refused.
  std::string OnCall(std::int32_t actor, std::int32_t view, std::string_view method, const platform::NetArgs& args,
                     double now);
  void OnLeave(std::int32_t actor);
  // The actor's link was cut: true when its seat is held for it (a match runs and grace is left).
  bool Hold(std::int32_t actor, double now);
  bool Held(std::int32_t actor) const;
  // The held seat's player is back: it is sent what it needs to go on, and both are told.
  void Return(std::int32_t actor, double now);
  // Ends the graces that ran out, then runs the match's own timetable.
  void Tick(double now);
  std::optional<double> NextDue() const;
  // 1 or 2 once the match has started; 0 for an actor with no seat.
  std::int32_t SeatOf(std::int32_t actor) const;
  referee::MatchReferee& Match() { return match; }
  const referee::MatchReferee& Match() const { return match; }
  const PreviewCounters& Previews() const { return previews; }

  void Send(std::int32_t view, std::string_view method, platform::NetArgs args, referee::Keep keep) override;
  void Simulate(std::uint64_t serial, const referee::BallTable& start, const platform::Shot& shot,
                const referee::ShotLimits& limits) override;

 private:
  struct Arrival {
    std::int32_t actor = 0;
    // Its avatar, once its device is ready.
    std::optional<std::int32_t> avatar;
  };

  std::string BeforeTheStart(std::int32_t actor, std::int32_t view, std::string_view method,
                             const platform::NetArgs& args, double now);
  void StartWhenReady(double now);
  void CatchUp(std::int32_t actor, double now);
  bool AnyAway() const { return away[0] || away[1]; }
  double GraceEnd(std::size_t seat) const { return *away[seat] + graceLeft[seat]; }
  std::string Preview(std::int32_t seat, const platform::NetArgs& args, double now);
  // To the seat other than `fromSeat`, unchanged, stamped with the sender.
  void Relay(std::int32_t fromSeat, std::int32_t view, std::string_view method, const platform::NetArgs& args);

  RoomId room;
  RefereeLink& link;
  // Until the start, in order of arrival.
  std::vector<Arrival> waiting;
  std::array<std::int32_t, 2> actors{0, 0};
  std::array<double, 2> graceLeft;
  // Since when each seat's player has been away.
  std::array<std::optional<double>, 2> away;
  referee::MatchReferee match;
  // Each seat's preview allowance, from the match's start.
  std::array<std::optional<TokenBucket>, 2> previewPace;
  PreviewCounters previews;
};

}  // namespace server
