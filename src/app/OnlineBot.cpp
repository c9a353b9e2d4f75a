#include "app/OnlineBot.hpp"

#include "app/OnlineSession.hpp"
#include "economy/SavedData.hpp"
#include "online/Ball.hpp"
#include "online/GameManager.hpp"
#include "online/Table.hpp"
#include "online/WhiteBallLauncher.hpp"
#include "platform/App.hpp"
#include "platform/core/Scene.hpp"
#include "shot/PowerCurve.hpp"

namespace app {

using online::Ball;
using online::GameManager;
using online::Table;
using online::WhiteBallLauncher;
using platform::Vec3;
using referee::Outcome;

namespace {
match::MatchEnd EndOf(Outcome outcome) {
  switch (outcome) {
    case Outcome::BlackBallEarly:
      return match::MatchEnd::EarlyBlack;
    case Outcome::WrongHole:
      return match::MatchEnd::WrongPocket;
    case Outcome::Departure:
      return match::MatchEnd::Departure;
    case Outcome::Won:
    case Outcome::None:
      break;
  }
  return match::MatchEnd::Black;
}
}  // namespace

void OnlineBot::Start() {
  if (auto* found = GetScene().FindObjectOfType<GameManager>()) manager = platform::RefTo(*found);
  startFrame = GetApp().GetClock().FrameCount();
}

void OnlineBot::Update() {
  ReportIfOver();
  if (MayAct()) {
    acting = true;
    StartRoutine(TakeTurn());
  }
}

bool OnlineBot::MayAct() const {
  const Table* table = GetScene().FindObjectOfType<Table>();
  return !acting && manager && manager->LocalHasTurn() && table && table->allBallsAreStill;
}

platform::Routine OnlineBot::TakeTurn() {
  co_await platform::Wait{kThinkingSeconds};
  if (manager && manager->LocalHasTurn()) {
    if (manager->LocalHasFreeBall()) PlaceCueBall();
    Shoot();
  }
  // The next turn is this bot's only once the shot has been ruled on.
  while (manager && manager->shotInFlight) co_await platform::Wait{0.0};
  acting = false;
}

std::vector<offline::PlanBall> OnlineBot::TableBalls() const {
  std::vector<offline::PlanBall> balls;
  const match::MatchState& state = manager->State();
  const bool onBlack = manager->Current().OnTheBlack(manager->localNumber);
  for (const Ball* ball : GetScene().FindObjectsOfType<Ball>()) {
    if (ball->IsCueBall()) continue;
    const bool mine = !state.groupsGiven || state.groupsOpen || ball->ballKind == state.Group(manager->localNumber);
    const bool eligible = ball->IsBlackBall() ? onBlack : (mine && !onBlack);
    balls.push_back({.position = ball->GetTransform().Position(), .eligible = eligible});
  }
  return balls;
}

Vec3 OnlineBot::CueBall() const {
  const WhiteBallLauncher* launcher = GetScene().FindObjectOfType<WhiteBallLauncher>();
  return launcher ? launcher->GetTransform().Position() : Vec3(0.0f);
}

void OnlineBot::PlaceCueBall() {
  const WhiteBallLauncher* launcher = GetScene().FindObjectOfType<WhiteBallLauncher>();
  const std::vector<offline::PlanBall> balls = TableBalls();
  if (!launcher) return;
  if (const auto spot = offline::ShotPlanner::PlaceCueBall(balls, launcher->Bounds())) {
    manager->PlaceCueBall({spot->x, CueBall().y, spot->z});
  }
}

void OnlineBot::Shoot() {
  const Vec3 cue = CueBall();
  const std::vector<offline::PlanBall> balls = TableBalls();
  const auto plan = offline::ShotPlanner::Plan(cue, balls);
  const Vec3 aim = plan ? plan->ghost - cue : Vec3(1.0f, 0.0f, 0.0f);
  const float power = plan ? plan->power : 0.5f;
  manager->Shoot({.heading = std::atan2(static_cast<double>(aim.z), static_cast<double>(aim.x)),
                  .speed = shot::PowerCurve::Speed(power, GameManager::kMaxShotSpeed)});
}

void OnlineBot::ReportIfOver() {
  if (reported || !manager || !(manager->Decided() || manager->connectionLost)) return;
  reported = true;
  platform::App& app = GetApp();
  OnlineSession& session = app.Context().Get<OnlineSession>();
  const OnlineReport report{
      .winner = manager->Decided() ? manager->NameOf(manager->State().winner) : "",
      .won = manager->Decided() && manager->State().winner == manager->localNumber,
      .byDeparture = manager->outcome == Outcome::Departure,
      .end = EndOf(manager->outcome),
      .connectionLost = manager->connectionLost,
      .shots = manager->counters.shots,
      .balance = economy::SavedData::GetCoins(app.Store()),
      .refused = manager->counters.refused,
      .frames = app.GetClock().FrameCount() - startFrame,
  };
  session.reports.push_back(report);
  if (session.onMatchEnd) session.onMatchEnd(report);
}

}  // namespace app
