#include "server/RoomReferee.hpp"

namespace server {

RoomReferee::RoomReferee(RoomId room, referee::RefereeSetup setup, RefereeLink& link)
    : room(room), link(link), match(std::move(setup), *this) {}

void RoomReferee::Seat(std::int32_t actor, double now) {
  if (SeatOf(actor) != 0) return;
  if (actors[0] == 0) {
    actors[0] = actor;
  } else if (actors[1] == 0) {
    actors[1] = actor;
    match.Start(now);
  }
}

std::int32_t RoomReferee::SeatOf(std::int32_t actor) const {
  if (actor != 0 && actor == actors[0]) return 1;
  if (actor != 0 && actor == actors[1]) return 2;
  return 0;
}

std::string RoomReferee::OnCall(std::int32_t actor, std::int32_t view, std::string_view method,
                                const platform::NetArgs& args, double now) {
  const std::int32_t seat = SeatOf(actor);
  if (seat == 0) return "a call from a player with no seat";
  return match.OnCall(seat, view, method, args, now);
}

void RoomReferee::OnLeave(std::int32_t actor) {
  if (const std::int32_t seat = SeatOf(actor); seat != 0) match.OnDeparture(seat);
}

void RoomReferee::Send(std::int32_t view, std::string_view method, platform::NetArgs args, referee::Keep keep) {
  link.SendFromService(room, view, method, args, keep);
}

void RoomReferee::Relay(std::int32_t fromSeat, std::int32_t view, std::string_view method,
                        const platform::NetArgs& args) {
  link.RelayFrom(room, actors[fromSeat == 2 ? 1 : 0], view, method, args);
}

void RoomReferee::Simulate(std::uint64_t shot, const referee::BallTable& start, const referee::Strike& strike,
                           const referee::ShotLimits& limits) {
  link.PlayShot(room, shot, {.start = start, .strike = strike, .limits = limits});
}

}  // namespace server
