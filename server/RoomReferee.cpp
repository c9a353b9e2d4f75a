/*
 * Seats two waiting actors once both have sent an avatar, then stands between them and the match's
 * rules. OnCall turns an actor number into seat 1 or 2 for the match, which answers through Send
 * and Simulate; those add the room and pass the work to the link. Hold, Return and Tick share the
 * away times and the grace budgets: Hold pauses the match clock, Return resumes it, and Tick acts
 * when a budget runs out. Times are seconds as doubles and must come from one clock, because they
 * are subtracted from one another.
 */
#include "server/RoomReferee.hpp"

#include <algorithm>
#include <chrono>
#include <utility>

namespace server {

namespace {
// Puts the referee's seconds on the bucket's time scale, counted from the epoch: 2.5 becomes the
// point 2.5 seconds after it.
TokenBucket::TimePoint At(double seconds) {
  return TokenBucket::TimePoint(
      std::chrono::duration_cast<TokenBucket::TimePoint::duration>(std::chrono::duration<double>(seconds)));
}
}  // namespace

RoomReferee::RoomReferee(RoomId room, referee::RefereeSetup setup, double graceSeconds, RefereeLink& link)
    : room(room), link(link), graceLeft{graceSeconds, graceSeconds}, match(std::move(setup), *this) {}

void RoomReferee::Seat(std::int32_t actor, double now) {
  // A third entrant, or one who comes after the start, gets no place here, so its calls are
  // refused.
  if (match.Started() || waiting.size() >= 2) return;
  waiting.push_back({.actor = actor, .avatar = std::nullopt});
  StartWhenReady(now);
}

std::int32_t RoomReferee::SeatOf(std::int32_t actor) const {
  // Until the start both entries are 0, so without the zero check actor 0 would pass for seat 1.
  if (actor != 0 && actor == actors[0]) return 1;
  if (actor != 0 && actor == actors[1]) return 2;
  return 0;
}

std::string RoomReferee::OnCall(std::int32_t actor, std::int32_t view, std::string_view method,
                                const platform::NetArgs& args, double now) {
  if (!match.Started()) return BeforeTheStart(actor, view, method, args, now);
  const std::int32_t seat = SeatOf(actor);
  if (seat == 0) return "a call from a player with no seat";
  // The match waits for the player who is away: nothing moves until it is back.
  if (AnyAway()) return "the match waits for a player to come back";
  if (view == referee::MatchCalls::kManagerView && method == referee::MatchCalls::kAimPreview)
    return Preview(seat, args, now);
  return match.OnCall(seat, view, method, args, now);
}

// Only a ready device's avatar is taken before the match.
std::string RoomReferee::BeforeTheStart(std::int32_t actor, std::int32_t view, std::string_view method,
                                        const platform::NetArgs& args, double now) {
  auto arrival = std::find_if(waiting.begin(), waiting.end(), [&](const Arrival& a) { return a.actor == actor; });
  const bool avatarCall = view == referee::MatchCalls::kManagerView && method == referee::MatchCalls::kSetAvatar;
  // The count is checked before args[0] is read, and a value of another type gives null, so both
  // cases end in the refusal below.
  const auto* avatar = avatarCall && args.size() == 1 ? std::get_if<std::int32_t>(&args[0]) : nullptr;
  if (arrival == waiting.end() || !avatar) return "the match has not started";
  if (!referee::MatchCalls::KnownAvatar(*avatar)) return "an avatar the game does not have";
  // Until the other device is ready, sending again replaces the earlier choice.
  arrival->avatar = *avatar;
  StartWhenReady(now);
  return {};
}

void RoomReferee::StartWhenReady(double now) {
  const bool ready = waiting.size() == 2 && waiting[0].avatar && waiting[1].avatar;
  if (!ready) return;
  // If actors 1 and 2 wait, 1 leaves and 3 enters, then 2 gets seat 1 and 3 gets seat 2. The seats
  // are filled before Start so that they can be looked up as soon as the match runs.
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
  // MayAct is asked first, so a preview sent out of turn uses up none of the seat's allowance.
  if (!match.MayAct(seat) || !pace->Take(At(now))) {
    ++previews.dropped;
    return {};
  }
  ++previews.relayed;
  Relay(seat, referee::MatchCalls::kManagerView, referee::MatchCalls::kAimPreview, args);
  return {};
}

void RoomReferee::OnLeave(std::int32_t actor) {
  // Before the start this frees the place for a later entrant; afterwards the list is empty and
  // only the seat counts.
  std::erase_if(waiting, [&](const Arrival& a) { return a.actor == actor; });
  if (const std::int32_t seat = SeatOf(actor); seat != 0) match.OnDeparture(seat);
}

// With a grace of 60, a player away from 100 to 120 has 40 left, so a second cut at 200 runs out
// at 240.
bool RoomReferee::Hold(std::int32_t actor, double now) {
  const std::int32_t seat = SeatOf(actor);
  if (seat == 0 || !match.Started() || match.Decided()) return false;
  const std::size_t index = seat == 2 ? 1 : 0;
  // A seat already away keeps its first time: setting it again would lengthen the grace.
  if (away[index] || graceLeft[index] <= 0.0) return false;
  away[index] = now;
  match.PauseClock(now);
  Send(referee::MatchCalls::kManagerView, referee::MatchCalls::kSeatAway, {seat, static_cast<float>(graceLeft[index])},
       referee::Keep::No);
  return true;
}

bool RoomReferee::Held(std::int32_t actor) const {
  const std::int32_t seat = SeatOf(actor);
  return seat != 0 && away[seat == 2 ? 1 : 0].has_value();
}

void RoomReferee::Return(std::int32_t actor, double now) {
  const std::int32_t seat = SeatOf(actor);
  if (seat == 0 || match.Decided()) return;
  const std::size_t index = seat == 2 ? 1 : 0;
  // The exchange clears the absence before CatchUp and AnyAway look, so the player is not told of
  // its own absence and the clock can resume. The floor of 0 covers a return after the grace ended
  // but before a Tick saw it.
  if (away[index])
    graceLeft[index] = std::max(0.0, graceLeft[index] - (now - *std::exchange(away[index], std::nullopt)));
  CatchUp(actor, now);
  Send(referee::MatchCalls::kManagerView, referee::MatchCalls::kSeatBack, {seat}, referee::Keep::No);
  // When both were away, the first to return still finds the clock paused.
  if (!AnyAway()) match.ResumeClock(now);
}

// What the buffered calls may not say: where the balls stand now, the shot they are rolling
// from, and who else is away.
void RoomReferee::CatchUp(std::int32_t actor, double now) {
  using referee::MatchCalls;
  link.SendToActor(room, actor, MatchCalls::kManagerView, MatchCalls::kMatchState, match.FullState(now));
  if (const std::optional<platform::NetArgs> echo = match.ShotEcho()) {
    link.SendToActor(room, actor, MatchCalls::kManagerView, MatchCalls::kShotPlayed, *echo);
  }
  for (std::size_t index = 0; index < 2; ++index) {
    if (!away[index]) continue;
    const auto seat = static_cast<std::int32_t>(index + 1);
    // Counted from now, not from the cut: a grace ending at 240 is sent as 15 at 225.
    const auto left = static_cast<float>(std::max(0.0, GraceEnd(index) - now));
    link.SendToActor(room, actor, MatchCalls::kManagerView, MatchCalls::kSeatAway, {seat, left});
  }
}

void RoomReferee::Tick(double now) {
  for (std::size_t index = 0; index < 2; ++index) {
    // The away test must come first, since GraceEnd reads that time. Decided is asked again for
    // the second seat because the first may have just ended the match.
    if (!away[index] || now < GraceEnd(index) || match.Decided()) continue;
    graceLeft[index] = 0.0;
    const std::size_t other = 1 - index;
    if (away[other]) {
      match.Void();
    } else {
      match.OnDeparture(static_cast<std::int32_t>(index + 1));
    }
  }
  match.Tick(now);
}

std::optional<double> RoomReferee::NextDue() const {
  std::optional<double> due = match.NextDue();
  // A decided match has no use for the graces, so only its own timetable is left to wake for.
  if (match.Decided()) return due;
  for (std::size_t index = 0; index < 2; ++index) {
    if (away[index] && (!due || GraceEnd(index) < *due)) due = GraceEnd(index);
  }
  return due;
}

void RoomReferee::Send(std::int32_t view, std::string_view method, platform::NetArgs args, referee::Keep keep) {
  link.SendFromService(room, view, method, args, keep);
}

void RoomReferee::Relay(std::int32_t fromSeat, std::int32_t view, std::string_view method,
                        const platform::NetArgs& args) {
  // The link knows players by actor number, so the seat is turned back into one here.
  link.RelayFrom(room, actors[fromSeat == 2 ? 1 : 0], view, method, args);
}

void RoomReferee::Simulate(std::uint64_t serial, const referee::BallTable& start, const platform::Shot& shot,
                           const referee::ShotLimits& limits) {
  link.PlayShot(room, serial, {.start = start, .shot = shot, .limits = limits});
}

}  // namespace server
