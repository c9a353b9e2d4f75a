#pragma once
// The referee of one online match, run by the room service for every match room. It keeps the
// sixteen balls, the shared match state, the shot clock and the outcome. The two seats send
// intents (MatchCalls); the referee checks the sender and every value, echoes an accepted shot to
// both seats, has it simulated (ShotRun, on whatever thread the service gives it) and judged
// (ShotJudge), and sends one ruling with every ball's rest position once the shot's simulated
// time has passed since the echo; the next turn's clock starts then. A seat whose clock has run
// out and that has sent no shot within kClockGraceSeconds loses the turn, without ball in hand.
// Nothing a device sends changes a ruling or an outcome: the state changes only by these rules.
// Times are the service's, in seconds.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/net/protocol/NetValue.hpp"
#include "platform/physics/solver/Shot.hpp"
#include "referee/BallTable.hpp"
#include "referee/MatchCalls.hpp"
#include "referee/Ruling.hpp"
#include "referee/ShotRun.hpp"

namespace referee {

// How a call from the referee is kept for a device that enters the room later.
enum class Keep : std::uint8_t { No, Buffered, Setter };

class RefereeOutlet {
 public:
  virtual ~RefereeOutlet() = default;
  // To both seats, from the service.
  virtual void Send(std::int32_t view, std::string_view method, platform::NetArgs args, Keep keep) = 0;
  // Plays the shot (ShotRun::Play) and later hands the result to MatchReferee::Simulated, on the
  // referee's own thread.
  virtual void Simulate(std::uint64_t serial, const BallTable& start, const platform::Shot& shot,
                        const ShotLimits& limits) = 0;
};

struct RefereeSetup {
  // The black must go into a called pocket (every table but the beginners').
  bool callsCount = true;
  ShotLimits limits;
  // Where the match starts: the rack, an open table and seat 1 to break, unless set otherwise.
  BallTable opening = BallTable::Opening();
  match::MatchState openingState;
};

struct RefereeCounters {
  std::uint64_t shots = 0;
  std::uint64_t rulings = 0;
  // Shots cut short by ShotLimits.
  std::uint64_t capped = 0;
  // Turns passed because the clock ran out with no shot.
  std::uint64_t turnsTimedOut = 0;
  // How late rulings went out after their shot's simulated time (the simulation took longer).
  double lateSeconds = 0.0;
  double latestSeconds = 0.0;
};

class MatchReferee {
 public:
  static constexpr double kShotClockSeconds = match::MatchState::kShotClockSeconds;
  static constexpr double kClockGraceSeconds = 2.0;
  // What a cue can do: its top speed, its tip within the miscue limit, and a heading a launcher
  // gives (within a turn either way). Floats a hair past a limit are a limit's own rounding.
  static constexpr float kMaxShotSpeed = static_cast<float>(platform::Shot::kMaxSpeed);
  static constexpr double kLimitSlack = 1.0e-3;
  static constexpr double kMaxHeading = 6.2832;

  MatchReferee(RefereeSetup setup, RefereeOutlet& outlet);

  // Heading, speed and tip within what a cue plays.
  static bool Playable(const platform::Shot& shot);

  // Both seats are taken and both devices ready (their avatars known): the match starts with the
  // opening rack, seat 1 to break.
  void Start(double now, std::array<std::int32_t, 2> seatAvatars);
  // A call of `seat` (1 or 2). Empty when taken; otherwise why it was refused, and counted.
  std::string OnCall(std::int32_t seat, std::int32_t view, std::string_view method, const platform::NetArgs& args,
                     double now);
  // The seat left the room, closed the game or stayed away past its grace: the other one wins, if
  // the match runs.
  void OnDeparture(std::int32_t seat);
  // Nobody wins (both seats away when a grace ended).
  void Void();
  // While a seat is away the turn's clock stands still; it goes on from where it stopped, and
  // both seats are told where every ball stands and what is left on the clock.
  void PauseClock(double now);
  void ResumeClock(double now);
  // For a seat coming back: the whole state with every ball's place (the balls before the shot
  // in flight, if one is), and the echo of that shot.
  platform::NetArgs FullState(double now) const;
  std::optional<platform::NetArgs> ShotEcho() const;
  void Simulated(std::uint64_t shot, const ShotResult& result, double now);
  // Sends the rulings that are due and passes turns whose clock has run out.
  void Tick(double now);
  // When Tick next has something to do; nothing while the referee waits on a simulation or on
  // nothing at all.
  std::optional<double> NextDue() const;

  // The seat may act now: it has the turn and the balls are still.
  bool MayAct(std::int32_t seat) const { return phase == Phase::Aiming && ruling.state.turn == seat; }
  bool Started() const { return phase != Phase::Waiting; }
  bool Decided() const { return phase == Phase::Decided; }
  bool Rolling() const { return phase == Phase::Rolling; }
  const Ruling& Current() const { return ruling; }
  const BallTable& Table() const { return table; }
  std::int32_t RefusedFrom(std::int32_t seat) const { return refused[SeatIndex(seat)]; }
  const RefereeCounters& Counters() const { return counters; }

 private:
  enum class Phase : std::uint8_t { Waiting, Aiming, Rolling, Decided };
  struct ShotInFlight {
    std::uint64_t serial = 0;
    std::int32_t shooter = 1;
    double echoedAt = 0.0;
    platform::NetArgs echo;
    std::optional<ShotResult> result;
  };

  static std::size_t SeatIndex(std::int32_t seat) { return seat == 2 ? 1 : 0; }
  std::string Refuse(std::int32_t seat, std::string why);
  std::string Shoot(std::int32_t seat, const platform::NetArgs& args, double now);
  std::string PlaceCueBall(std::int32_t seat, const platform::NetArgs& args);
  std::string CallPocket(std::int32_t seat, const platform::NetArgs& args, double now);
  std::string SetAvatar(std::int32_t seat, const platform::NetArgs& args);
  std::string Chat(std::int32_t seat, const platform::NetArgs& args);
  void Rule(double now);
  void PassTimedOutTurn(double now);
  void SendState(bool withPositions, double now);
  StateCall StateOf(bool withPositions, double now) const;
  void StartClock(double now);
  void Decide(Outcome outcome, std::int32_t winner);
  void SendCueBall();
  double ClockLeft(double now) const;

  RefereeSetup setup;
  RefereeOutlet& outlet;
  Phase phase = Phase::Waiting;
  Ruling ruling;
  BallTable table;
  double clockDeadline = 0.0;
  // What was left on the clock when it was paused.
  std::optional<double> pausedClock;
  std::optional<ShotInFlight> shot;
  std::uint64_t nextShot = 1;
  std::array<std::int32_t, 2> avatars{0, 0};
  std::array<std::int32_t, 2> refused{0, 0};
  RefereeCounters counters;
};

}  // namespace referee
