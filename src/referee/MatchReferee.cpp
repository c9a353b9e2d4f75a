/*
 * Moves a match from waiting, through aiming and rolling by turns, to decided. OnCall screens an
 * intent and hands it to a handler, which acts and answers through the outlet or refuses and
 * counts. An accepted shot is echoed and given out for simulation; its result returns through
 * Simulated, and Tick rules on it once the shot's playing time is over. No clock is read here:
 * callers pass the time in, and NextDue tells them when Tick has work.
 */
#include "referee/MatchReferee.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "referee/ShotJudge.hpp"

namespace referee {

namespace {
using platform::NetArgs;
using platform::Vec3;

template <class T>
T Get(const NetArgs& args, std::size_t at) {
  // std::get throws if the value holds another type and the index is not checked, so handlers may
  // call this only after TypesMatch has passed.
  return std::get<T>(args[at]);
}

bool TypesMatch(const CallEntry& entry, const NetArgs& args) {
  if (args.size() != entry.types.size()) return false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (platform::TypeOf(args[i]) != entry.types[i]) return false;
  }
  return true;
}
}  // namespace

// The table is built from the member, since the parameter has been moved from by then; this needs
// setup declared before table in the class.
MatchReferee::MatchReferee(RefereeSetup setup, RefereeOutlet& outlet)
    : setup(std::move(setup)), outlet(outlet), table(this->setup.opening) {
  ruling.state = this->setup.openingState;
}

void MatchReferee::Start(double now, std::array<std::int32_t, 2> seatAvatars) {
  if (phase != Phase::Waiting) return;
  phase = Phase::Aiming;
  avatars = seatAvatars;
  if (ruling.state.turn == match::MatchState::kNoSeat) ruling.state.GiveTurn(1, false);
  StartClock(now);
  outlet.Send(MatchCalls::kManagerView, MatchCalls::kGameStarted, {true}, Keep::Setter);
  outlet.Send(MatchCalls::kManagerView, MatchCalls::kAvatars, {avatars[0], avatars[1]}, Keep::Setter);
  SendState(true, now);
}

std::string MatchReferee::Refuse(std::int32_t seat, std::string why) {
  ++refused[SeatIndex(seat)];
  return why;
}

// The type check must come before the handlers, because they read arguments without testing them.
// Chat and avatar calls have no turn check, so they are taken while the balls roll and after the
// match is decided.
std::string MatchReferee::OnCall(std::int32_t seat, std::int32_t view, std::string_view method, const NetArgs& args,
                                 double now) {
  const CallEntry* entry = MatchCalls::Find(view, method);
  if (!entry) return Refuse(seat, "not a call of the match on this view");
  if (entry->role == CallRole::FromService) return Refuse(seat, "only the referee sends it");
  if (entry->role == CallRole::Relayed) return Refuse(seat, "relayed by the service, never refereed");
  if (!TypesMatch(*entry, args)) return Refuse(seat, "arguments of the wrong types");
  if (phase == Phase::Waiting) return Refuse(seat, "the match has not started");
  if (method == MatchCalls::kShoot) return Shoot(seat, args, now);
  if (method == MatchCalls::kPlaceCueBall) return PlaceCueBall(seat, args);
  if (method == MatchCalls::kCallPocket) return CallPocket(seat, args, now);
  if (method == MatchCalls::kSetAvatar) return SetAvatar(seat, args);
  return Chat(seat, args);
}

// Heading and speed inside what a launcher sends, the tip within the miscue limit: anything else
// (a huge or non-finite value among them) is no shot a cue plays.
bool MatchReferee::Playable(const platform::Shot& shot) {
  const bool finite =
      std::isfinite(shot.heading) && std::isfinite(shot.speed) && std::isfinite(shot.tipX) && std::isfinite(shot.tipY);
  const double reach = std::hypot(shot.tipX, shot.tipY);
  // The slack widens speed and tip reach by a thousandth; the heading gets none, as its limit is
  // already rounded up a little past a full turn of 6.28319.
  return finite && std::abs(shot.heading) <= kMaxHeading && shot.speed >= 0.0 &&
         shot.speed <= platform::Shot::kMaxSpeed * (1.0 + kLimitSlack) &&
         reach <= platform::Shot::kMiscue * (1.0 + kLimitSlack);
}

std::string MatchReferee::Shoot(std::int32_t seat, const NetArgs& args, double now) {
  if (!MayAct(seat)) return Refuse(seat, "a shot out of turn or while the balls roll");
  const platform::Shot played = *MatchCalls::ShotFrom(args, 0);
  if (!Playable(played)) return Refuse(seat, "a shot no cue can play");
  phase = Phase::Rolling;
  ruling.state.ballInHand = false;
  ++counters.shots;
  const BallSpot& cue = table[BallTable::kCueBall];
  NetArgs echo{seat, Vec3(cue.x, BallTable::kRestY, cue.z)};
  for (const platform::NetValue& value : args) echo.push_back(value);
  // The echo is copied here before the next line moves it out, so ShotEcho can repeat it to a
  // returning seat. The serial ties the later result to this shot.
  shot = ShotInFlight{.serial = nextShot++, .shooter = seat, .echoedAt = now, .echo = echo, .result = std::nullopt};
  outlet.Send(MatchCalls::kManagerView, MatchCalls::kShotPlayed, std::move(echo), Keep::No);
  outlet.Simulate(shot->serial, table, played, setup.limits);
  return {};
}

std::string MatchReferee::PlaceCueBall(std::int32_t seat, const NetArgs& args) {
  const float x = Get<float>(args, 0);
  const float z = Get<float>(args, 1);
  if (!MayAct(seat) || !ruling.state.ballInHand) return Refuse(seat, "a placement without ball in hand");
  if (!table.FreeForCueBall(x, z)) {
    // The placer's device may show the ball there already: every device is told where it is.
    SendCueBall();
    return Refuse(seat, "a placement off the cloth or on a ball");
  }
  // Ball in hand stays set, so the player may move the cue ball again until the shot is taken.
  table[BallTable::kCueBall].x = x;
  table[BallTable::kCueBall].z = z;
  SendCueBall();
  return {};
}

std::string MatchReferee::CallPocket(std::int32_t seat, const NetArgs& args, double now) {
  const std::int32_t pocket = Get<std::int32_t>(args, 0);
  if (!MayAct(seat) || !setup.callsCount || !ruling.OnTheBlack(seat)) return Refuse(seat, "a call off the black");
  if (pocket < 1 || pocket > 6) return Refuse(seat, "a pocket the table does not have");
  ruling.state.calledPocket = pocket;
  SendState(false, now);
  return {};
}

std::string MatchReferee::SetAvatar(std::int32_t seat, const NetArgs& args) {
  const std::int32_t avatar = Get<std::int32_t>(args, 0);
  if (!MatchCalls::KnownAvatar(avatar)) return Refuse(seat, "an avatar the game does not have");
  avatars[SeatIndex(seat)] = avatar;
  outlet.Send(MatchCalls::kManagerView, MatchCalls::kAvatars, {avatars[0], avatars[1]}, Keep::Setter);
  return {};
}

std::string MatchReferee::Chat(std::int32_t seat, const NetArgs& args) {
  const std::int32_t phrase = Get<std::int32_t>(args, 0);
  if (phrase < 1 || phrase > MatchCalls::kPhraseCount) return Refuse(seat, "a phrase the game does not have");
  outlet.Send(MatchCalls::kChatView, MatchCalls::kPhrase, {seat, phrase}, Keep::No);
  return {};
}

void MatchReferee::OnDeparture(std::int32_t seat) { Decide(Outcome::Departure, match::MatchState::OtherSeat(seat)); }

void MatchReferee::Void() { Decide(Outcome::Void, match::MatchState::kNoSeat); }

// The first decision stands: a departure after the match has been won changes nothing.
void MatchReferee::Decide(Outcome outcome, std::int32_t winner) {
  if (phase == Phase::Waiting || phase == Phase::Decided) return;
  phase = Phase::Decided;
  // With the shot gone, a simulation result that still arrives is dropped by Simulated.
  shot.reset();
  ruling.outcome = outcome;
  ruling.state.winner = winner;
  // The time passed does not matter, since ClockLeft gives 0 outside the aiming phase.
  SendState(false, 0.0);
}

// A second pause keeps the time saved by the first. For example, a deadline at 100 paused at 97
// saves 3 seconds, and resuming at 150 sets it to 153; a pause in the grace after the deadline
// saves 0.
void MatchReferee::PauseClock(double now) {
  if (pausedClock) return;
  pausedClock = std::clamp(clockDeadline - now, 0.0, kShotClockSeconds);
}

void MatchReferee::ResumeClock(double now) {
  if (!pausedClock) return;
  clockDeadline = now + *std::exchange(pausedClock, std::nullopt);
  if (phase == Phase::Aiming) SendState(true, now);
}

void MatchReferee::StartClock(double now) {
  clockDeadline = now + kShotClockSeconds;
  // A turn can begin while a seat is away; without this, ResumeClock would bring back what the
  // previous turn had left.
  if (pausedClock) pausedClock = kShotClockSeconds;
}

NetArgs MatchReferee::FullState(double now) const { return StateOf(true, now).Encode(); }

std::optional<NetArgs> MatchReferee::ShotEcho() const {
  if (!shot) return std::nullopt;
  return shot->echo;
}

void MatchReferee::Simulated(std::uint64_t serial, const ShotResult& result, double now) {
  if (!shot || shot->serial != serial || shot->result) return;
  shot->result = result;
  if (result.capped) ++counters.capped;
  // A slow simulation can finish after its ruling was due, so the ruling goes out at once instead
  // of at the next tick.
  Tick(now);
}

void MatchReferee::Tick(double now) {
  const std::optional<double> due = NextDue();
  if (!due || now < *due) return;
  if (phase == Phase::Rolling) return Rule(now);
  PassTimedOutTurn(now);
}

std::optional<double> MatchReferee::NextDue() const {
  // The clock the players are told runs out earlier: with a deadline at 100 it stands at 0 from
  // then on, and the turn passes at 102.
  if (phase == Phase::Aiming && !pausedClock) return clockDeadline + kClockGraceSeconds;
  // A shot echoed at 50 that plays for 6 seconds is ruled on at 56, even if its simulation was
  // done at 51. A paused clock does not hold this back.
  if (phase == Phase::Rolling && shot && shot->result) return shot->echoedAt + shot->result->seconds;
  return std::nullopt;
}

void MatchReferee::Rule(double now) {
  // This refers into the shot, so the table must be copied from it before the shot is reset.
  const ShotResult& result = *shot->result;
  const double late = now - (shot->echoedAt + result.seconds);
  counters.lateSeconds += late;
  counters.latestSeconds = std::max(counters.latestSeconds, late);
  ++counters.rulings;
  ruling = ShotJudge::Judge(ruling, {.shooter = shot->shooter,
                                     .potted = result.potted,
                                     .cueBallPotted = result.cueBallPotted,
                                     .callsCount = setup.callsCount});
  table = result.rest;
  shot.reset();
  phase = ruling.Decided() ? Phase::Decided : Phase::Aiming;
  StartClock(now);
  SendState(true, now);
}

// The shooter's device is frozen, gone to the background or will not shoot: the turn passes as
// after a shot that potted nothing, but nothing was played, so no shot is judged.
void MatchReferee::PassTimedOutTurn(double now) {
  ++counters.turnsTimedOut;
  ruling.state.GiveTurn(match::MatchState::OtherSeat(ruling.state.turn), false);
  // A pocket called by the player who ran out of time must not bind the next one.
  ruling.state.calledPocket = match::MatchState::kNoPocket;
  StartClock(now);
  SendState(true, now);
}

double MatchReferee::ClockLeft(double now) const {
  if (phase != Phase::Aiming) return 0.0;
  if (pausedClock) return *pausedClock;
  return std::clamp(clockDeadline - now, 0.0, kShotClockSeconds);
}

void MatchReferee::SendState(bool withPositions, double now) {
  outlet.Send(MatchCalls::kManagerView, MatchCalls::kMatchState, StateOf(withPositions, now).Encode(), Keep::Setter);
}

StateCall MatchReferee::StateOf(bool withPositions, double now) const {
  return {.ruling = ruling,
          .clockSeconds = static_cast<float>(ClockLeft(now)),
          .rest = withPositions ? std::optional(table.Rest()) : std::nullopt};
}

void MatchReferee::SendCueBall() {
  const BallSpot& cue = table[BallTable::kCueBall];
  outlet.Send(MatchCalls::kManagerView, MatchCalls::kCueBallPlaced, {cue.x, cue.z}, Keep::Setter);
}

}  // namespace referee
