/*
 * Drives the human seat as a state machine stepped once per Update. Waiting picks an action
 * through Decide, and the later phases spread a pointer gesture over frames, from the press
 * through the aim to the pull on the power slider, sharing phase, phaseFrames and plan. Losing the
 * turn or closing a card throws the machine back to Waiting, where the choice is made afresh.
 * LateUpdate separately watches both seats, whoever fired the shot, and gathers the figures that
 * ReportIfOver hands to the AutoplaySession once the match is over.
 */
#include "offline/AutoplayBot.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "economy/SavedData.hpp"
#include "offline/AutoplayPointer.hpp"
#include "offline/AutoplaySession.hpp"
#include "offline/BallAI.hpp"
#include "offline/BallsUIAI.hpp"
#include "offline/CushionWatch.hpp"
#include "offline/GameManagerAI.hpp"
#include "offline/HoleAI.hpp"
#include "offline/KindMenuAI.hpp"
#include "offline/PlayerAI.hpp"
#include "offline/ShredderAI.hpp"
#include "offline/TableAI.hpp"
#include "offline/WhiteBallLauncherAI.hpp"
#include "platform/App.hpp"
#include "platform/core/Scene.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"
#include "shot/AimGeometry.hpp"

namespace offline {

using platform::Vec2;
using platform::Vec3;

namespace {
// Brings an angle into the range above -180 up to and including 180, so 350 becomes -10 and -190
// becomes 170. fmod keeps the sign of its input, hence the two corrections.
float WrapDegrees(float degrees) {
  degrees = std::fmod(degrees, 360.0f);
  if (degrees > 180.0f) degrees -= 360.0f;
  if (degrees <= -180.0f) degrees += 360.0f;
  return degrees;
}

// Drops the height, so that distances and directions are measured in the plane of the cloth.
Vec3 Flat(Vec3 v) { return {v.x, 0.0f, v.z}; }
}  // namespace

// Whatever the scene lacks leaves its Ref empty, which is why later steps test the Refs before
// using them.
void AutoplayBot::Start() {
  const platform::Scene& scene = GetScene();
  if (auto* found = scene.FindObjectOfType<GameManagerAI>()) manager = platform::RefTo(*found);
  if (auto* found = scene.FindObjectOfType<TableAI>()) table = platform::RefTo(*found);
  if (auto* found = scene.FindObjectOfType<offline::WhiteBallLauncherAI>()) launcher = platform::RefTo(*found);
  for (PlayerAI* seat : scene.FindObjectsOfType<PlayerAI>())
    (seat->isLocal ? human : computer) = platform::RefTo(*seat);
  for (BallAI* ball : scene.FindObjectsOfType<BallAI>()) {
    if (!ball->IsCueBall()) cushionWatches.push_back(platform::RefTo(ball->GetObject().AddComponent<CushionWatch>()));
  }
  // Runs parallel to cushionWatches, index for index. The flags are kept apart from the watches
  // because they must outlast a ball that leaves the table.
  reachedCushion.assign(cushionWatches.size(), false);
  startFrame = GetApp().GetClock().FrameCount();
  startTime = GetApp().GetClock().Now();
}

platform::Input& AutoplayBot::Pointer() const { return GetApp().GetInput(); }

// The Refs are tested before they are followed, and the launcher is required too, so whatever
// Decide starts may use human and launcher without testing them again.
bool AutoplayBot::MayAct() const {
  return manager && manager->gameStarted && human && human->HasTurn() && table && table->allBallsAreStill &&
         !human->launched && launcher;
}

void AutoplayBot::Update() {
  ++phaseFrames;
  // An advertisement card covers the table: close it first, then start the turn over.
  if (++frames % kAdCheckFrames == 0 && AutoplayPointer::CloseAdCard(GetApp())) {
    // Only the phase is dropped. aimingSince stays, so frames already spent on aiming still count
    // against the turn.
    phase = Phase::Waiting;
    return;
  }
  const bool ourMatchTurn = manager && manager->gameStarted && human && human->HasTurn();
  if (!ourMatchTurn) aimingSince.reset();
  // A turn can end in the middle of a gesture. The button is let go first, or the pointer would
  // still be down when the next gesture begins.
  if (phase != Phase::Waiting && !ourMatchTurn) {
    if (Pointer().GetMouseButton()) Pointer().InjectPointerUp(Pointer().MousePosition());
    phase = Phase::Waiting;
  }
  switch (phase) {
    case Phase::Waiting:
      if (MayAct()) Decide();
      break;
    case Phase::Placing:
      PlaceStep();
      break;
    // The press has worked once the launcher reports an aim. If there is none by the sixth Update
    // after it, the finger is lifted and Waiting presses again; aimingSince runs on, so repeated
    // misses still use up the aiming time.
    case Phase::Pressing:
      if (launcher->aim) {
        phase = Phase::Aiming;
        phaseFrames = 0;
      } else if (phaseFrames > 5) {
        Pointer().InjectPointerUp(Pointer().MousePosition());
        phase = Phase::Waiting;
      }
      break;
    case Phase::Aiming:
      AimStep();
      break;
    // Waits until the table allows a shot again, which also puts at least one frame between
    // letting go of the cloth and pressing the slider.
    case Phase::Settling:
      if (MayAct()) {
        phase = Phase::Powering;
        phaseFrames = 0;
      }
      break;
    case Phase::Powering:
      PowerStep();
      break;
    // The release comes one Update after the press on the slider. The turn's marks are cleared
    // here because a seat that keeps the table after a pot may never fail the turn check above.
    case Phase::Releasing:
      Pointer().InjectPointerUp(Pointer().MousePosition());
      placedThisTurn = false;
      aimingSince.reset();
      phase = Phase::Waiting;
      break;
  }
}

// CountShots must come before WatchTheBreak: the first shot has to open the break before its
// figures are read, and the second has to close it before its own pots could be added.
void AutoplayBot::LateUpdate() {
  CountShots();
  WatchTheBreak();
  VoidIfStalled();
  ReportIfOver();
}

// The time is counted from Start on the game clock, so any wait before the match began is
// included.
void AutoplayBot::VoidIfStalled() {
  const double limit = GetApp().Context().Get<AutoplaySession>().stallSeconds;
  if (!manager || !manager->gameStarted || GetApp().GetClock().Now() - startTime < limit) return;
  GetLog().Warning("Autoplay: the match has not ended in " + std::to_string(limit) +
                   " s of play; it is void and the fee paid back");
  manager->EndVoid();
}

// The order matters: a pocket call comes before any shot, at a level too. Calling a pocket and
// playing at a level leave the phase at Waiting, so this runs again on each frame that MayAct
// holds, and both must bear being repeated.
void AutoplayBot::Decide() {
  if (PocketCallOffered()) return CallPocket();
  if (const std::optional<ai::AILevel> level = GetApp().Context().Get<AutoplaySession>().level)
    return PlayAtLevel(*level);
  if (human->HasFreeBall() && !placedThisTurn) return StartPlacing();
  StartAiming();
}

// One declared hole settles the matter, even if buttons are still showing on others.
bool AutoplayBot::PocketCallOffered() const {
  bool shown = false;
  for (const HoleAI* hole : GetScene().FindObjectsOfType<HoleAI>(true)) {
    if (hole->IsDeclared()) return false;
    shown = shown || (hole->chooseButton && hole->chooseButton->GetObject().ActiveInHierarchy());
  }
  return shown;
}

// The pocket nearest the black ball: the one a player would call.
void AutoplayBot::CallPocket() {
  // If no black ball is found, the distances are measured from the world origin.
  Vec3 black{0.0f};
  for (BallAI* ball : GetScene().FindObjectsOfType<BallAI>()) {
    if (ball->IsBlackBall()) black = ball->GetTransform().Position();
  }
  HoleAI* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (HoleAI* hole : GetScene().FindObjectsOfType<HoleAI>()) {
    const float distance = glm::length(Flat(hole->GetTransform().Position() - black));
    if (hole->chooseButton && distance < best) {
      best = distance;
      nearest = hole;
    }
  }
  // Decide comes back here until a hole counts as declared.
  if (nearest) AutoplayPointer::TapWidget(GetApp(), nearest->chooseButton->GetObject());
}

void AutoplayBot::StartPlacing() {
  const std::optional<Vec3> spot = ShotPlanner::PlaceCueBall(TableBalls(), launcher->Bounds());
  // Set even when no spot is found, so the search is made once and the turn goes on to aiming from
  // where the ball lies.
  placedThisTurn = true;
  if (!spot) return StartAiming();
  placeSpot = *spot;
  const Vec2 cueScreen = ToScreen(CueBallPosition());
  Pointer().InjectPointerMove(cueScreen);
  Pointer().InjectPointerDown(cueScreen);
  phase = Phase::Placing;
  phaseFrames = 0;
}

// One pointer action per frame after the press: the first moves the held ball to the spot, the
// second lets go, and the third returns to Waiting. launcher->freeBall tells whether the press
// picked the ball up.
void AutoplayBot::PlaceStep() {
  if (phaseFrames == 1) {
    if (launcher->freeBall) {
      Pointer().InjectPointerMove(ToScreen(placeSpot));
      return;
    }
    // The press missed the ball: aim from where it lies.
    Pointer().InjectPointerUp(Pointer().MousePosition());
    phase = Phase::Waiting;
  } else if (phaseFrames == 2) {
    Pointer().InjectPointerUp(Pointer().MousePosition());
  } else if (phaseFrames > 2) {
    phase = Phase::Waiting;
  }
}

// Whatever aiming finds, or fails to find, the turn ends in a shot.
void AutoplayBot::StartAiming() {
  // Kept over repeated presses in the same turn, so the limit covers the turn and not a single
  // attempt.
  if (!aimingSince) aimingSince = frames;
  const std::optional<PlannedShot> planned = ShotPlanner::Plan(CueBallPosition(), TableBalls());
  // On this path plan is not replaced, so PowerStep uses the power it held before.
  if (!planned || OutOfAimingTime()) return ShootAsAimed();
  plan = *planned;
  const Vec2 press = ToScreen(FarAlong(plan.ghost));
  Pointer().InjectPointerMove(press);
  Pointer().InjectPointerDown(press);
  phase = Phase::Pressing;
  phaseFrames = 0;
}

// With aiming begun at frame 100, this first holds at frame 341.
bool AutoplayBot::OutOfAimingTime() const { return aimingSince && frames - *aimingSince > kAimingFrames; }

// Lets go of the aim where it is; the power slider then fires it.
void AutoplayBot::ShootAsAimed() {
  // StartAiming can come here without a press, so the button is released only if it is down.
  if (Pointer().GetMouseButton()) Pointer().InjectPointerUp(Pointer().MousePosition());
  phase = Phase::Settling;
}

// The aim points at the finger: the bot turns its finger round the cue ball by what the aim
// still lacks (a snap near a ball pulls the aim less far than the finger goes), then lets go.
void AutoplayBot::AimStep() {
  if (!launcher->aim) {
    Pointer().InjectPointerUp(Pointer().MousePosition());
    phase = Phase::Waiting;
    return;
  }
  if (OutOfAimingTime()) return ShootAsAimed();
  const Vec3 cueBall = CueBallPosition();
  // Wrapping takes the short way round: a heading of 1 with the aim at 359 gives -358, which
  // becomes a turn of 2 degrees.
  const float lacking = WrapDegrees(shot::AimGeometry::HeadingDegrees(cueBall, plan.ghost) - launcher->angle);
  if (std::abs(lacking) < kBearingTolerance) {
    Pointer().InjectPointerUp(Pointer().MousePosition());
    phase = Phase::Settling;
    return;
  }
  // The turn starts from where the finger is now, not from the ghost, so corrections add up. If 4
  // degrees are lacking and the aim follows by only 3, the next frame turns the finger 1 degree
  // further.
  const Vec3 finger = shot::AimGeometry::TurnedAbout(Flat(cueBall), PointerWorld(), lacking);
  Pointer().InjectPointerMove(ToScreen(finger));
}

void AutoplayBot::PowerStep() {
  const platform::Slider* slider = human->launchSlider.Get();
  const auto* rect = slider ? slider->GetObject().GetComponent<platform::RectTransform>() : nullptr;
  if (!rect) {
    phase = Phase::Waiting;
    return;
  }
  const platform::Rect local = rect->LocalRect();
  const bool vertical = slider->direction == platform::SliderDirection::BottomToTop ||
                        slider->direction == platform::SliderDirection::TopToBottom;
  const bool reversed = slider->direction == platform::SliderDirection::RightToLeft ||
                        slider->direction == platform::SliderDirection::TopToBottom;
  // The power is used as a fraction of the slider's length. On a reversed slider 0.7 lies at 0.3
  // along the rectangle; the other axis stays in the middle.
  const float along = reversed ? 1.0f - plan.power : plan.power;
  const Vec2 point = vertical ? Vec2(local.x + local.width * 0.5f, local.y + local.height * along)
                              : Vec2(local.x + local.width * along, local.y + local.height * 0.5f);
  const Vec2 screen = rect->LocalToScreen().Apply(point);
  Pointer().InjectPointerMove(screen);
  Pointer().InjectPointerDown(screen);
  // A little sideways drag arms the slider without changing its value.
  Pointer().InjectPointerMove(screen + (vertical ? Vec2(2.0f, 0.0f) : Vec2(0.0f, 2.0f)));
  phase = Phase::Releasing;
  phaseFrames = 0;
}

// As the computer of that level: the seat runs the computer's own shot routine, through the
// same launcher.
void AutoplayBot::PlayAtLevel(ai::AILevel level) {
  human->level = level;
  // Decide may call this on many frames before the shot leaves, and the test keeps a second
  // routine from starting while one is still calculating.
  if (!human->calculatingLaunch) human->StartComputerShot();
}

// A shot counts on the frame launched turns true, so one that holds the flag for many frames is
// counted once.
void AutoplayBot::CountShots() {
  if (human) {
    if (human->launched && !humanWasLaunched) ShotLeft(0, *human);
    humanWasLaunched = human->launched;
  }
  if (computer) {
    if (computer->launched && !computerWasLaunched) ShotLeft(1, *computer);
    computerWasLaunched = computer->launched;
  }
}

// Until the next shot leaves; a potted ball's watch goes with it, so the cushions are read each frame.
void AutoplayBot::WatchTheBreak() {
  if (!breakOpen) return;
  const match::MatchState& state = match::MatchBoard::Of(GetScene()).state;
  // The maximum and the flags below only ever grow, so a figure seen once survives the match state
  // being cleared.
  breakPotted = std::max(breakPotted, static_cast<std::int32_t>(state.shotPots.size()));
  breakBlack = breakBlack || state.blackPotted;
  breakScratch = breakScratch || state.cueBallPotted;
  for (std::size_t i = 0; i < cushionWatches.size(); ++i) {
    if (cushionWatches[i] && cushionWatches[i]->reached) reachedCushion[i] = true;
  }
}

// A planned shot says whether it meant to pot; any other shot but the break is taken as meant to.
void AutoplayBot::ShotLeft(int seat, PlayerAI& shooter) {
  ++shots;
  breakOpen = shots == 1;
  // Taking the kind also empties it, so a later shot without a plan cannot inherit it.
  const std::optional<ai::ShotKind> kind = std::exchange(shooter.lastPlannedKind, std::nullopt);
  const bool attempt =
      kind ? *kind == ai::ShotKind::Pot || *kind == ai::ShotKind::Bank || *kind == ai::ShotKind::Kick : tally.Started();
  tally.ShotLeaves(seat, Racks(), attempt);
}

std::array<std::int32_t, 2> AutoplayBot::Racks() const {
  return {human ? human->ScoredBalls() : 0, computer ? computer->ScoredBalls() : 0};
}

// gameStarted is false both before and after a match; matchSeen tells the two apart, and reported
// keeps the result from being filed twice.
void AutoplayBot::ReportIfOver() {
  if (!manager || reported) return;
  if (manager->gameStarted) {
    matchSeen = true;
    return;
  }
  if (!matchSeen) return;
  reported = true;
  if (Pointer().GetMouseButton()) Pointer().InjectPointerUp(Pointer().MousePosition());
  AutoplaySession& session = GetApp().Context().Get<AutoplaySession>();
  const bool humanWon = human && human->IsWinner();
  // Seat 0 is the human, 1 the computer, and -1 means neither won. The tally must be finished
  // before its seats and break-and-run are read below.
  tally.Finish(humanWon ? 0 : (computer && computer->IsWinner() ? 1 : -1), Racks());
  const MatchReport report{
      .humanWon = humanWon,
      .end = match::EndOf(match::MatchBoard::Of(GetScene()).state),
      .shots = shots,
      .balance = economy::SavedData::GetCoins(GetApp().Store()),
      .frames = GetApp().GetClock().FrameCount() - startFrame,
      .seats = tally.Seats(),
      .breakAndRun = tally.BreakAndRun(),
      .breakPotted = breakPotted,
      .breakCushions = static_cast<std::int32_t>(std::count(reachedCushion.begin(), reachedCushion.end(), true)),
      .breakBlack = breakBlack,
      .breakScratch = breakScratch};
  // Stored before the callback runs, so a listener that reads the session finds this match in it.
  session.reports.push_back(report);
  if (session.onMatchEnd) session.onMatchEnd(report);
}

// The balls the human may aim at: its group, the black once the group is cleared, any object
// ball while the groups are open.
std::vector<PlanBall> AutoplayBot::TableBalls(std::vector<BallAI*>* order) const {
  const match::MatchState& state = match::MatchBoard::Of(GetScene()).state;
  const bool cleared = human && human->ScoredBalls() == match::MatchState::kFullRack;
  const bool open = !state.groupsGiven || state.groupsOpen;
  const match::BallKind group = human ? human->GetBallKind() : match::BallKind::solid;
  std::vector<PlanBall> balls;
  bool any = false;
  for (BallAI* ball : GetScene().FindObjectsOfType<BallAI>()) {
    if (ball->IsCueBall() || ball->GetObject().IsDestroyed()) continue;
    // With groups settled and the human on solids, solids are eligible and the black is not; after
    // a full rack only the black is. The others are still listed, marked as not eligible.
    const bool eligible = cleared ? ball->IsBlackBall() : !ball->IsBlackBall() && (open || ball->ballKind == group);
    any = any || eligible;
    balls.push_back({ball->GetTransform().Position(), eligible});
    // Keeps the caller's list index for index with the returned one.
    if (order) order->push_back(ball);
  }
  // Counts and table disagreeing: anything but the cue ball will do.
  if (!any) {
    for (PlanBall& ball : balls) ball.eligible = true;
  }
  return balls;
}

Vec3 AutoplayBot::CueBallPosition() const { return launcher ? launcher->GetTransform().Position() : Vec3(0.0f); }

// Where a finger on the line from the cue ball through `ghost` aims finest: as far along it as
// the cloth goes.
Vec3 AutoplayBot::FarAlong(Vec3 ghost) const {
  const Vec3 cueBall = Flat(CueBallPosition());
  const Vec3 along = platform::SafeNormalize(Flat(ghost) - cueBall);
  const shot::TableBounds bounds = launcher->Bounds();
  // Finds the nearest edge in the direction of travel. From x 2, z 2 along (0.8, 0.6), with edges
  // at x 10 and z 5, the distances are 10 and 5, so reach is 5. A zero component is skipped, which
  // avoids dividing by it.
  float reach = std::numeric_limits<float>::max();
  if (along.x > 0.0f) reach = std::min(reach, (bounds.xRight - cueBall.x) / along.x);
  if (along.x < 0.0f) reach = std::min(reach, (bounds.xLeft - cueBall.x) / along.x);
  if (along.z > 0.0f) reach = std::min(reach, (bounds.yUp - cueBall.z) / along.z);
  if (along.z < 0.0f) reach = std::min(reach, (bounds.yDown - cueBall.z) / along.z);
  const float toGhost = glm::length(Flat(ghost) - cueBall);
  return cueBall + along * std::max(toGhost, reach);
}

// Without a main camera this gives the screen origin.
Vec2 AutoplayBot::ToScreen(Vec3 world) const {
  const platform::Camera* camera = platform::Camera::Main(GetScene());
  return camera ? camera->WorldToScreen(world) : Vec2(0.0f);
}

Vec3 AutoplayBot::PointerWorld() const {
  const platform::Camera* camera = platform::Camera::Main(GetScene());
  return camera ? camera->ScreenToWorld(Pointer().MousePosition()) : Vec3(0.0f);
}

}  // namespace offline
