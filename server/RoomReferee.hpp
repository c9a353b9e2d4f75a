#pragma once
// The referee of one match room inside the room service: it seats the room's players (the first
// in the room is seat 1, the next seat 2, and the match starts once both are there), turns their
// calls into the referee's intents and the referee's calls into the service's sends, and hands its
// shots to the service to be played.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "referee/MatchReferee.hpp"
#include "server/RoomDirectory.hpp"
#include "server/ShotRunner.hpp"

namespace server {

// What a room's referee needs of the service.
class RefereeLink {
 public:
  virtual ~RefereeLink() = default;
  // To every player of the room, with sender 0.
  virtual void SendFromService(RoomId room, std::int32_t view, std::string_view method, const platform::NetArgs& args,
                               referee::Keep keep) = 0;
  // To every player of the room but `actor`, stamped with `actor`.
  virtual void RelayFrom(RoomId room, std::int32_t actor, std::int32_t view, std::string_view method,
                         const platform::NetArgs& args) = 0;
  // Plays the shot and hands the result to the room's referee (MatchReferee::Simulated) later.
  virtual void PlayShot(RoomId room, std::uint64_t shot, ShotJob job) = 0;
};

class RoomReferee final : public referee::RefereeOutlet {
 public:
  RoomReferee(RoomId room, referee::RefereeSetup setup, RefereeLink& link);
  RoomReferee(const RoomReferee&) = delete;
  RoomReferee& operator=(const RoomReferee&) = delete;

  // A player took a seat; the second one starts the match.
  void Seat(std::int32_t actor, double now);
  // Empty when taken; otherwise why the call was refused.
  std::string OnCall(std::int32_t actor, std::int32_t view, std::string_view method, const platform::NetArgs& args,
                     double now);
  void OnLeave(std::int32_t actor);
  referee::MatchReferee& Match() { return match; }
  const referee::MatchReferee& Match() const { return match; }

  void Send(std::int32_t view, std::string_view method, platform::NetArgs args, referee::Keep keep) override;
  void Relay(std::int32_t fromSeat, std::int32_t view, std::string_view method, const platform::NetArgs& args) override;
  void Simulate(std::uint64_t shot, const referee::BallTable& start, const referee::Strike& strike,
                const referee::ShotLimits& limits) override;

 private:
  // 1 or 2; 0 for an actor with no seat.
  std::int32_t SeatOf(std::int32_t actor) const;

  RoomId room;
  RefereeLink& link;
  std::array<std::int32_t, 2> actors{0, 0};
  referee::MatchReferee match;
};

}  // namespace server
