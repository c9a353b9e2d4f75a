/*
 * Holds the bookkeeping behind the match state: groups are stored by seat, pocketed balls in one
 * shared list, and a seat's score is counted from that list by its current group. Exchanging the
 * groups therefore exchanges the scores too, with no ball moved.
 */
#include "match/MatchState.hpp"

#include <algorithm>

#include "platform/core/Assert.hpp"

namespace match {

namespace {
std::size_t SeatIndex(std::int32_t seat) {
  BS_ASSERT(seat == 1 || seat == 2, "seats are numbered 1 and 2");
  return seat == 2 ? 1 : 0;
}
}  // namespace

BallKind MatchState::Group(std::int32_t seat) const { return groups[SeatIndex(seat)]; }

void MatchState::GiveGroups(std::int32_t seat, BallKind kind) {
  SetGroup(seat, kind);
  SetGroup(OtherSeat(seat), Other(kind));
}

void MatchState::SetGroup(std::int32_t seat, BallKind kind) { groups[SeatIndex(seat)] = kind; }

void MatchState::ExchangeGroups() { std::swap(groups[0], groups[1]); }

void MatchState::Pot(BallColor color, BallKind kind) {
  // The black is kept as a flag, because in the list its kind would count towards one group's
  // score.
  if (color == BallColor::black) {
    blackPotted = true;
    return;
  }
  if (!IsPotted(color, kind)) potted.push_back({color, kind});
}

void MatchState::Unpot(BallColor color, BallKind kind) { std::erase(potted, PottedBall{color, kind}); }

bool MatchState::IsPotted(BallColor color, BallKind kind) const {
  return std::find(potted.begin(), potted.end(), PottedBall{color, kind}) != potted.end();
}

std::int32_t MatchState::ScoredBalls(std::int32_t seat) const {
  const BallKind group = Group(seat);
  return static_cast<std::int32_t>(
      std::count_if(potted.begin(), potted.end(), [group](const PottedBall& ball) { return ball.kind == group; }));
}

void MatchState::GiveTurn(std::int32_t seat, bool withBallInHand) {
  turn = seat;
  ballInHand = withBallInHand;
}

float MatchState::ClockLeft(double now) const {
  if (!clockDeadline) return kShotClockSeconds;
  // With the deadline at 100, a now of 95 gives 5, 103 gives 0 and 60 gives the full 30.
  return static_cast<float>(std::clamp(*clockDeadline - now, 0.0, static_cast<double>(kShotClockSeconds)));
}

void MatchState::JudgeShot(std::int32_t shooter, Foul judged) {
  foul = judged;
  foulBy = shooter;
  // Counted even when foul and seat repeat, so two equal judgements in a row can be told apart.
  ++shotsJudged;
}

}  // namespace match
