#include "server/RoomReferee.hpp"

#include <algorithm>
#include <chrono>

namespace server {

namespace {
TokenBucket::TimePoint At(double seconds) {
  return TokenBucket::TimePoint(
      std::chrono::duration_cast<TokenBucket::TimePoint::duration>(std::chrono::duration<double>(seconds)));
}
}  // namespace

RoomReferee::RoomReferee(RoomId room, referee::RefereeSetup setup, RefereeLink& link)
    : room(room), link(link), match(std::move(setup), *this) {}

void RoomReferee::Seat(std::int32_t actor, double now) {
  if (match.Started() || waiting.size() >= 2) return;
  waiting.push_back({.actor = actor, .avatar = std::nullopt});
  StartWhenReady(now);
}

std::int32_t RoomReferee::SeatOf(std::int32_t actor) const {
  if (actor != 0 && actor == actors[0]) return 1;
  if (actor != 0 && actor == actors[1]) return 2;
  return 0;
}

std::string RoomReferee::OnCall(std::int32_t actor, std::int32_t view, std::string_view method,
                                const platform::NetArgs& args, double now) {
  if (!match.Started()) return BeforeTheStart(actor, view, method, args, now);
  const std::int32_t seat = SeatOf(actor);
  if (seat == 0) return "a call from a player with no seat";
  if (view == referee::MatchCalls::kManagerView && method == referee::MatchCalls::kAimPreview)
    return Preview(seat, args, now);
  return match.OnCall(seat, view, method, args, now);
}

// Only a ready device's avatar is taken before the match.
std::string RoomReferee::BeforeTheStart(std::int32_t actor, std::int32_t view, std::string_view method,
                                        const platform::NetArgs& args, double now) {
  auto arrival = std::find_if(waiting.begin(), waiting.end(), [&](const Arrival& a) { return a.actor == actor; });
  const bool avatarCall = view == referee::MatchCalls::kManagerView && method == referee::MatchCalls::kSetAvatar;
  const auto* avatar = avatarCall && args.size() == 1 ? std::get_if<std::int32_t>(&args[0]) : nullptr;
  if (arrival == waiting.end() || !avatar) return "the match has not started";
  if (!referee::MatchCalls::KnownAvatar(*avatar)) return "an avatar the game does not have";
  arrival->avatar = *avatar;
  StartWhenReady(now);
  return {};
}

void RoomReferee::StartWhenReady(double now) {
  const bool ready = waiting.size() == 2 && waiting[0].avatar && waiting[1].avatar;
  if (!ready) return;
  actors = {waiting[0].actor, waiting[1].actor};
  match.Start(now, {*waiting[0].avatar, *waiting[1].avatar});
  waiting.clear();
}

// Malformed values are refused as any call's are; a preview at the wrong moment or too soon after
// the last is only dropped: the shooter's device may not yet know the turn has gone.
std::string RoomReferee::Preview(std::int32_t seat, const platform::NetArgs& args, double now) {
  const std::optional<platform::Shot> aimed =
      args.size() == 4 ? referee::MatchCalls::ShotFrom(args, 0) : std::optional<platform::Shot>();
  if (!aimed || !referee::MatchReferee::Playable(*aimed)) return "an aim preview no cue can play";
  std::optional<TokenBucket>& pace = previewPace[seat == 2 ? 1 : 0];
  if (!pace) pace.emplace(referee::MatchCalls::kPreviewsPerSecond, kPreviewBurst, At(now));
  if (!match.MayAct(seat) || !pace->Take(At(now))) {
    ++previews.dropped;
    return {};
  }
  ++previews.relayed;
  Relay(seat, referee::MatchCalls::kManagerView, referee::MatchCalls::kAimPreview, args);
  return {};
}

void RoomReferee::OnLeave(std::int32_t actor) {
  std::erase_if(waiting, [&](const Arrival& a) { return a.actor == actor; });
  if (const std::int32_t seat = SeatOf(actor); seat != 0) match.OnDeparture(seat);
}

void RoomReferee::Send(std::int32_t view, std::string_view method, platform::NetArgs args, referee::Keep keep) {
  link.SendFromService(room, view, method, args, keep);
}

void RoomReferee::Relay(std::int32_t fromSeat, std::int32_t view, std::string_view method,
                        const platform::NetArgs& args) {
  link.RelayFrom(room, actors[fromSeat == 2 ? 1 : 0], view, method, args);
}

void RoomReferee::Simulate(std::uint64_t serial, const referee::BallTable& start, const platform::Shot& shot,
                           const referee::ShotLimits& limits) {
  link.PlayShot(room, serial, {.start = start, .shot = shot, .limits = limits});
}

}  // namespace server
