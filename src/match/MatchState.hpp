#pragma once
// The match as both matches know it: whose turn it is, who has ball in hand, which group each
// seat plays, which balls went down, the called pocket and the winner. The rules write it (on the
// offline device directly, online on arrival of the referee's messages); racks, panels and the
// info text only draw it. Seats are numbered 1 and 2.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "match/BallColor.hpp"
#include "match/BallKind.hpp"
#include "match/Foul.hpp"

namespace match {

struct PottedBall {
  BallColor color = BallColor::blue;
  BallKind kind = BallKind::solid;
  bool operator==(const PottedBall&) const = default;
};

// A ball down on the shot in play. `order` is its place among the shot's falls (a later fall, a
// higher number); the black is judged by what fell before it.
struct PotEvent {
  BallColor color = BallColor::blue;
  BallKind kind = BallKind::solid;
  std::int32_t pocket = 0;  // 1-6; 0 when no pocket is known
  std::uint64_t order = 0;
};

struct MatchState {
  static constexpr std::int32_t kNoSeat = 0;
  static constexpr std::int32_t kNoPocket = 0;
  static constexpr std::int32_t kFullRack = 7;
  // The online match's shot clock.
  static constexpr float kShotClockSeconds = 30.0f;

  // The seat of the person holding this device.
  std::int32_t localSeat = 1;
  std::int32_t turn = kNoSeat;
  // The turn holder may put the cue ball where it likes before its shot.
  bool ballInHand = false;
  // Seat 1's and seat 2's group; before the first pocketed ball these are the table's defaults.
  std::array<BallKind, 2> groups{BallKind::solid, BallKind::stripe};
  // The first object ball has gone down and handed out the groups (they may still change).
  bool groupsGiven = false;
  // Both racks grew alike on a clean shot: the next pocketed ball decides.
  bool groupsOpen = false;
  bool groupsSettled = false;
  // Object balls that went down, in order; the black is not among them.
  std::vector<PottedBall> potted;
  bool blackPotted = false;
  // The cue ball went down since the last turn resolution.
  bool cueBallPotted = false;
  // The balls down on the shot in play (the cue ball not among them); the rules read them once
  // the table is still.
  std::vector<PotEvent> shotPots;
  std::int32_t calledPocket = kNoPocket;
  std::int32_t winner = kNoSeat;
  // The rules' word on the last shot they judged: its foul (None for a clean shot) and the seat
  // that shot it; the count goes up with every judgement, so a widget can tell a new one.
  Foul foul = Foul::None;
  std::int32_t foulBy = kNoSeat;
  std::uint32_t shotsJudged = 0;
  // Online, the shot clock of the player with the turn as the room service last said it: when it
  // runs out, on this device's clock (App clock seconds). Empty while no clock runs (a shot rolls,
  // the match is over, the offline match). A countdown ring draws ClockLeft(now) out of
  // kShotClockSeconds.
  std::optional<double> clockDeadline;

  BallKind Group(std::int32_t seat) const;
  // `seat` takes `kind` and the other seat the other group.
  void GiveGroups(std::int32_t seat, BallKind kind);
  void SetGroup(std::int32_t seat, BallKind kind);
  void ExchangeGroups();
  // A ball already down is not counted twice.
  void Pot(BallColor color, BallKind kind);
  void Unpot(BallColor color, BallKind kind);
  bool IsPotted(BallColor color, BallKind kind) const;
  // The pocketed balls of the seat's group, by either seat: what its rack shows.
  std::int32_t ScoredBalls(std::int32_t seat) const;
  bool HasTurn(std::int32_t seat) const { return turn == seat; }
  bool HasBallInHand(std::int32_t seat) const { return turn == seat && ballInHand; }
  bool LocalSeatHasTurn() const { return turn == localSeat; }
  void GiveTurn(std::int32_t seat, bool withBallInHand);
  void JudgeShot(std::int32_t shooter, Foul judged);
  // Seconds left on the clock at `now` (never below 0); the whole clock while none runs.
  float ClockLeft(double now) const;
  static std::int32_t OtherSeat(std::int32_t seat) { return seat == 1 ? 2 : 1; }
};

}  // namespace match
