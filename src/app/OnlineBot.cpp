/*
 * Plays one seat frame by frame: each update first reports a finished match, then starts a turn
 * coroutine if the turn is local and the balls are still. The coroutine picks a shot in one of
 * three ways, shows it being lined up and hands it to the match manager. Because it suspends
 * several times, it tests the turn again before it touches the match. The acting flag spans the
 * whole coroutine, so one turn runs at a time, and the seed for the turn's random draws is fixed
 * at its start.
 */
#include "app/OnlineBot.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ai/ShotNoise.hpp"
#include "app/OnlineSession.hpp"
#include "economy/SavedData.hpp"
#include "match/MatchTags.hpp"
#include "offline/PlayerAI.hpp"
#include "offline/TableSnapshot.hpp"
#include "online/Ball.hpp"
#include "online/GameManager.hpp"
#include "online/Table.hpp"
#include "online/WhiteBallLauncher.hpp"
#include "platform/App.hpp"
#include "platform/core/Scene.hpp"
#include "platform/system/Random.hpp"
#include "platform/ui/Slider.hpp"
#include "shot/PowerCurve.hpp"

namespace app {

using online::Ball;
using online::GameManager;
using online::Table;
using online::WhiteBallLauncher;
using platform::Vec3;
using referee::Outcome;

namespace {
// Won and None both end as Black, so a connection lost before any ruling reads as Black too; the
// report's connectionLost flag tells the two apart.
match::MatchEnd EndOf(Outcome outcome) {
  switch (outcome) {
    case Outcome::BlackBallEarly:
      return match::MatchEnd::EarlyBlack;
    case Outcome::WrongHole:
      return match::MatchEnd::WrongPocket;
    case Outcome::Departure:
      return match::MatchEnd::Departure;
    case Outcome::Void:
      return match::MatchEnd::Void;
    case Outcome::Won:
    case Outcome::None:
      break;
  }
  return match::MatchEnd::Black;
}
}  // namespace

// The frame count taken here is the base that ReportIfOver subtracts. With no manager in the scene
// the bot stays idle, since MayAct and ReportIfOver both test for it.
void OnlineBot::Start() {
  if (auto* found = GetScene().FindObjectOfType<GameManager>()) manager = platform::RefTo(*found);
  startFrame = GetApp().GetClock().FrameCount();
}

void OnlineBot::Update() {
  ReportIfOver();
  if (MayAct()) {
    // Set before the routine starts: the routine outlives this frame, and the next update would
    // otherwise start a second one for the same turn.
    acting = true;
    StartRoutine(TakeTurn());
  }
}

bool OnlineBot::MayAct() const {
  const Table* table = GetScene().FindObjectOfType<Table>();
  return !acting && manager && manager->LocalHasTurn() && table && table->allBallsAreStill;
}

std::uint64_t OnlineBot::ShotSeed() const {
  const OnlineSession& session = GetApp().Context().Get<OnlineSession>();
  // Numbered from the reports already filed: after two reported matches this one is 3. A seed
  // drawn once this match is reported would count as the next match's.
  const std::uint64_t match = session.reports.size() + 1;
  // SplitMix64 over the three, so neighbouring seeds and matches draw far apart.
  std::uint64_t z = session.seed ^ (match * 0x9E3779B97F4A7C15ULL) ^ (shotsTaken * 0xD1B54A32D192ED03ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

platform::Routine OnlineBot::TakeTurn() {
  const std::optional<ai::AILevel> level = GetApp().Context().Get<OnlineSession>().level;
  // Drawn before the counter goes up, so the bot's first shot has number 0 and its term drops out
  // of the mix.
  const std::uint64_t seed = ShotSeed();
  ++shotsTaken;
  const bool plans = level && ai::AILevels::Plans(*level);
  if (plans) {
    const WhiteBallLauncher* launcher = GetScene().FindObjectOfType<WhiteBallLauncher>();
    const shot::TableBounds bounds = launcher ? launcher->Bounds() : shot::TableBounds{};
    // Planning starts before the pause so that the two overlap. MayAct has just seen the balls at
    // rest, so the snapshot holds settled positions.
    thinking.Start(offline::TableSnapshot::Take(TableBalls(), manager->State(), manager->localNumber, bounds), *level,
                   seed);
  }
  co_await platform::Wait{kThinkingSeconds};
  if (manager && manager->LocalHasTurn()) {
    // A level that plans uses the planner's result, another level takes a random ball, and no
    // level means the easiest pot. The last two compute their shot here, from the table as it
    // stands after the pause.
    const BotShot shot = plans ? FromPlan(thinking.Take()) : (level ? AtRandomBall(seed) : EasiestPot(seed));
    if (shot.placement && manager->LocalHasFreeBall()) manager->PlaceCueBall(*shot.placement);
    const double start = GetApp().GetClock().Now();
    const double from = AimedHeading();
    // Progress is read from the clock, not counted in frames, so the line-up lasts as long at any
    // frame rate. It begins at 0, so at least one step is shown.
    for (double t = 0.0; t < 1.0; t = (GetApp().GetClock().Now() - start) / offline::PlayerAI::kAimSeconds) {
      ShowLineUp(shot.shot, from, t);
      co_await platform::Wait{};
    }
    // The line-up suspended many times, so the turn may have ended or the manager gone since the
    // last test.
    if (manager && manager->LocalHasTurn()) Play(shot);
  } else if (thinking.Thinking()) {
    // The turn was lost while the planner worked: its plan is taken only to be dropped, so it is
    // not left for a later turn.
    thinking.Take();
  }
  // The next turn is this bot's only once the shot has been ruled on.
  while (manager && manager->shotInFlight) co_await platform::Wait{0.0};
  // Every path through the routine ends here; until then MayAct refuses a new turn, even while the
  // shot is still in flight.
  acting = false;
}

void OnlineBot::Play(const BotShot& shot) {
  // The call must reach the manager before the shot it applies to. Pocket 0 stands for no call.
  if (shot.calledPocket != 0 && manager->CallsCount()) manager->CallPocket(shot.calledPocket);
  manager->Shoot(shot.shot);
  if (platform::Slider* power = PowerSlider()) power->SetValue(0.0f);
}

// Gives the line-up its starting direction: the preview's current heading, or 0 (along +x) when no
// aim is shown.
double OnlineBot::AimedHeading() const {
  const WhiteBallLauncher* launcher = GetScene().FindObjectOfType<WhiteBallLauncher>();
  return launcher && launcher->AimShown() ? launcher->AimedShot(0.0f).heading : 0.0;
}

// As the computer lines its shot up offline: the aim turns to the shot's line over the first
// part, the power slider rises to its speed over the rest, and the aim preview shows both.
void OnlineBot::ShowLineUp(const platform::Shot& shot, double from, double t) {
  if (!manager || !manager->LocalHasTurn()) return;
  const double share = offline::PlayerAI::kTurnShare;
  const double turning = std::min(t / share, 1.0);
  // Stays 0 until the turning part is over, then climbs to 1. With a share of 0.6, t = 0.8 gives
  // 0.5, half the slider's travel.
  const double drawing = std::clamp((t - share) / (1.0 - share), 0.0, 1.0);
  // Takes the short way round: from heading 3.0 to -3.0 the plain difference is -6.0, but the
  // remainder is about 0.28, so the cue does not swing through almost a full circle.
  const double turn = std::remainder(shot.heading - from, 2.0 * std::numbers::pi);
  if (WhiteBallLauncher* launcher = GetScene().FindObjectOfType<WhiteBallLauncher>())
    launcher->ShowAim({.heading = from + turn * turning});
  // The slider is for show here: Play passes the shot's own speed to the manager, not this value.
  const float power = shot::PowerCurve::ValueFor(static_cast<float>(shot.speed), GameManager::kMaxShotSpeed);
  if (platform::Slider* slider = PowerSlider()) slider->SetValue(power * static_cast<float>(drawing));
}

platform::Slider* OnlineBot::PowerSlider() const {
  platform::GameObject* power = GetScene().FindWithTag(match::MatchTags::kLaunchSlider);
  return power ? power->GetComponent<platform::Slider>() : nullptr;
}

BotShot OnlineBot::FromPlan(const ai::PlannedShot& plan) const {
  BotShot shot{.shot = plan.played, .calledPocket = plan.pocketId};
  if (plan.placement) {
    // The plan is two-dimensional: its y becomes the world's z, and the height is kept from the
    // cue ball.
    shot.placement = Vec3(static_cast<float>(plan.placement->x), CueBall().y, static_cast<float>(plan.placement->y));
  }
  return shot;
}

// As the computer of the easiest level: a random ball of its group (the black once it is
// cleared), straight at its centre.
BotShot OnlineBot::AtRandomBall(std::uint64_t seed) const {
  const std::vector<offline::TableBall> balls = TableBalls();
  const match::MatchState& state = manager->State();
  platform::Random random(seed);
  const Vec3 cue = CueBall();
  // If no target is chosen, the shot still goes out, along +x with heading 0.
  Vec3 aim{1.0f, 0.0f, 0.0f};
  std::vector<offline::TableBall> objects;
  for (const offline::TableBall& ball : balls) {
    if (ball.color != match::BallColor::white) objects.push_back(ball);
  }
  if (const auto target = offline::TargetChooser::Choose(objects, state.ScoredBalls(manager->localNumber),
                                                         state.Group(manager->localNumber), random)) {
    aim = objects[*target].position - cue;
  }
  // Only the direction of the aim counts, not its length: an aim of (0, 0, 2) gives a heading of
  // pi/2.
  return {.shot = {.heading = std::atan2(static_cast<double>(aim.z), static_cast<double>(aim.x)),
                   .speed = offline::PlayerAI::kComputerSpeed}};
}

// The easiest pot of its group, struck with a steady player's wobble.
BotShot OnlineBot::EasiestPot(std::uint64_t seed) const {
  const WhiteBallLauncher* launcher = GetScene().FindObjectOfType<WhiteBallLauncher>();
  std::vector<offline::PlanBall> balls = PlanBalls();
  BotShot shot;
  Vec3 cue = CueBall();
  if (launcher && manager->LocalHasFreeBall()) {
    shot.placement = offline::ShotPlanner::PlaceCueBall(balls, launcher->Bounds());
    // Plan from the spot where the ball will be put down, not from where it lies now; TakeTurn
    // does the actual placing.
    if (shot.placement) cue = {shot.placement->x, cue.y, shot.placement->z};
  }
  const auto plan = offline::ShotPlanner::Plan(cue, balls);
  const Vec3 aim = plan ? plan->ghost - cue : Vec3(1.0f, 0.0f, 0.0f);
  const platform::Shot meant{.heading = std::atan2(static_cast<double>(aim.z), static_cast<double>(aim.x)),
                             .speed = shot::PowerCurve::Speed(plan ? plan->power : 0.5f, GameManager::kMaxShotSpeed)};
  ai::ShotNoise noise(seed);
  shot.shot = noise.Perturb(meant, ai::AILevels::Settings(ai::AILevel::Medium));
  return shot;
}

std::vector<offline::PlanBall> OnlineBot::PlanBalls() const {
  std::vector<offline::PlanBall> balls;
  const match::MatchState& state = manager->State();
  const bool onBlack = manager->Current().OnTheBlack(manager->localNumber);
  for (const Ball* ball : GetScene().FindObjectsOfType<Ball>()) {
    if (ball->IsCueBall()) continue;
    // Before the groups are given, or while they are open, every object ball but the black counts
    // as this player's.
    const bool mine = !state.groupsGiven || state.groupsOpen || ball->ballKind == state.Group(manager->localNumber);
    // The black and the rest exclude each other: once the player is on the black it is the one
    // eligible ball. Ineligible balls stay in the list, so the planner still knows where they lie.
    const bool eligible = ball->IsBlackBall() ? onBlack : (mine && !onBlack);
    balls.push_back({.position = ball->GetTransform().Position(), .eligible = eligible});
  }
  return balls;
}

// Includes the cue ball, which AtRandomBall filters out before it chooses a target.
std::vector<offline::TableBall> OnlineBot::TableBalls() const {
  std::vector<offline::TableBall> balls;
  for (const Ball* ball : GetScene().FindObjectsOfType<Ball>()) {
    balls.push_back({ball->ballColor, ball->ballKind, ball->GetTransform().Position()});
  }
  return balls;
}

Vec3 OnlineBot::CueBall() const {
  const WhiteBallLauncher* launcher = GetScene().FindObjectOfType<WhiteBallLauncher>();
  return launcher ? launcher->GetTransform().Position() : Vec3(0.0f);
}

void OnlineBot::ReportIfOver() {
  // Runs every frame but files a single report, when the match is decided or the connection is
  // lost, whichever is seen first.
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
  // Stored before the callback runs, so a listener that reads the session finds this match already
  // in the list.
  session.reports.push_back(report);
  if (session.onMatchEnd) session.onMatchEnd(report);
}

}  // namespace app
