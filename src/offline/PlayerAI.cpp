/*
 * Runs one seat's turn, the person's or the computer's, from aiming to the verdict. Update moves
 * the cue for the person or starts the computer's routine, which picks or plans a shot, shows the
 * line-up and then shoots. Both ways of shooting record the rack counts as the ball leaves, and
 * NextTurn compares them with the later counts to settle groups, fouls and who plays next. The
 * black is judged before those rules and can end the match. Turn, ball in hand, groups and winner
 * live in the shared match state, so both seats and the manager read the same values.
 */
#include "offline/PlayerAI.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "economy/Bank.hpp"
#include "economy/SavedData.hpp"
#include "match/MatchTags.hpp"
#include "match/ShotReplay.hpp"
#include "match/TurnRules.hpp"
#include "offline/BallAI.hpp"
#include "offline/BallsUIAI.hpp"
#include "offline/GameManagerAI.hpp"
#include "offline/HoleAI.hpp"
#include "offline/KindMenuAI.hpp"
#include "offline/LevelChoice.hpp"
#include "offline/PlayerPropertiesAI.hpp"
#include "offline/TableAI.hpp"
#include "offline/TableSnapshot.hpp"
#include "offline/TargetChooser.hpp"
#include "offline/WhiteBallLauncherAI.hpp"
#include "platform/App.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/physics/TableGeometry.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "shot/PowerCurve.hpp"
#include "shot/SpinController.hpp"

namespace offline {

namespace {
template <class T>
platform::Ref<T> FindRef(const platform::Scene& scene) {
  T* found = scene.FindObjectOfType<T>();
  return found ? platform::RefTo(*found) : platform::Ref<T>();
}
}  // namespace

void PlayerAI::Start() {
  // Comes first, because ParkCue below needs the cue found here.
  FindReferences();
  if (isLocal) {
    State().localSeat = id;
    username = economy::SavedData::GetUsername(GetApp().Store());
    avatar = economy::SavedData::GetAvatar(GetApp().Store());
  } else {
    level = LevelChoice::Computer(GetApp());
  }
  ShowOnPanel();
  ParkCue();
}

void PlayerAI::FindReferences() {
  const platform::Scene& scene = GetScene();
  // Emptied before filling, so a repeated call does not list a seat twice.
  Player.clear();
  for (PlayerAI* seat : scene.FindObjectsOfType<PlayerAI>()) Player.push_back(platform::RefTo(*seat));
  BalluiAI.clear();
  for (BallsUIAI* rack : scene.FindObjectsOfType<BallsUIAI>()) BalluiAI.push_back(platform::RefTo(*rack));
  tableai = FindRef<TableAI>(scene);
  GMAI = FindRef<GameManagerAI>(scene);
  BallLauncherai = FindRef<offline::WhiteBallLauncherAI>(scene);
  kindMenu = FindRef<KindMenuAI>(scene);
  if (platform::GameObject* stick = scene.FindWithTag(match::MatchTags::kCue)) cue = stick->Handle();
  if (platform::GameObject* power = scene.FindWithTag(match::MatchTags::kLaunchSlider)) {
    if (auto* slider = power->GetComponent<platform::Slider>()) launchSlider = platform::RefTo(*slider);
  }
}

void PlayerAI::ShowOnPanel() {
  if (!properties) return;
  if (properties->usernameUI) properties->usernameUI->SetText(username);
  properties->SetAvatar(avatar);
}

void PlayerAI::ParkCue() {
  if (cue) cue->GetTransform().SetPosition({0.0f, kCueParkHeight, 0.0f});
}

platform::SpriteRenderer* PlayerAI::CueSprite() const {
  return cue ? cue->GetComponentInChildren<platform::SpriteRenderer>(true) : nullptr;
}

bool PlayerAI::TableIsStill() const { return tableai && tableai->allBallsAreStill; }

match::MatchState& PlayerAI::State() const { return board.In(GetScene()); }

void PlayerAI::TakeTurn() { State().turn = id; }

void PlayerAI::TakeFreeBall() {
  // Ignored for a seat without the turn, so TakeTurn has to come first, as it does in
  // GameManagerAI::GiveTurnTo.
  if (HasTurn()) State().ballInHand = true;
}

void PlayerAI::RemoveTurn() {
  // The manager calls this on both seats when the turn passes; the seat that does not hold the
  // turn must leave the shared state alone.
  if (!HasTurn()) return;
  choseHole = false;
  State().GiveTurn(match::MatchState::kNoSeat, false);
}

bool PlayerAI::HasTurn() const { return State().HasTurn(id); }

bool PlayerAI::HasFreeBall() const { return State().HasBallInHand(id); }

bool PlayerAI::IsWinner() const { return State().winner == id; }

std::int32_t PlayerAI::ScoredBalls() const { return State().ScoredBalls(id); }

void PlayerAI::Update() {
  if (TableIsStill() && HasTurn()) {
    if (isLocal) {
      AimCue();
    } else if (!calculatingLaunch && !match::ShotReplay::Running(GetScene())) {
      StartComputerShot();
    }
  }
  OfferCalledPocket();
}

void PlayerAI::AimCue() {
  // Once per shot: SetCue records the sprite's rest position, which has to happen before the stick
  // is drawn back. Recording it on later frames would take the drawn-back spot for rest, and the
  // stick would creep further away.
  if (!cueSet) {
    SetCue();
    cueSet = true;
  }
  if (BallLauncherai) cueAngle = BallLauncherai->angle;
  if (cue) cue->GetTransform().SetEulerAngles({0.0f, -cueAngle, 0.0f});
  const float power = launchSlider ? launchSlider->Value() : 0.0f;
  if (platform::SpriteRenderer* stick = CueSprite()) {
    // Measured from the recorded rest and not from the current spot, so slider 0.5 gives half of
    // kCueDrawBack however many frames it is held.
    stick->GetTransform().SetLocalPosition(initialPos - platform::Vec3(kCueDrawBack * power, 0.0f, 0.0f));
  }
}

void PlayerAI::SetCue() {
  if (cue && BallLauncherai) cue->GetTransform().SetPosition(BallLauncherai->GetTransform().Position());
  if (platform::SpriteRenderer* stick = CueSprite()) initialPos = stick->GetTransform().LocalPosition();
}

platform::Routine PlayerAI::CalculateLaunchAI() {
  co_await platform::Wait{kThinkingSeconds};
  // Cleared so that a turn without a target does not reuse the last one; ShotAtTarget then shoots
  // along +x.
  targetBall = nullptr;
  std::vector<TableBall> table;
  std::vector<BallAI*> onTable = GetScene().FindObjectsOfType<BallAI>();
  for (BallAI* ball : onTable) {
    if (ball->IsCueBall()) whiteBall = platform::RefTo(*ball);
    table.push_back({ball->ballColor, ball->ballKind, ball->GetTransform().Position()});
  }
  // The chooser answers with an index into table. Both lists are filled in the same order, so the
  // index also finds the ball in onTable.
  if (const auto target = TargetChooser::Choose(table, ScoredBalls(), GetBallKind(), GetApp().GetRandom())) {
    targetBall = platform::RefTo(*onTable[*target]);
  }
  StartRoutine(LineUpAndShoot(ShotAtTarget()));
}

void PlayerAI::StartComputerShot() {
  // Raised before the routine starts, because Update asks again on the next frame and would start
  // a second shot during the thinking pause. AbandonLineUp and NextTurn lower it.
  calculatingLaunch = true;
  StartRoutine(ai::AILevels::Plans(level) ? PlanLaunchAI() : CalculateLaunchAI());
}

platform::Routine PlayerAI::PlanLaunchAI() {
  const shot::TableBounds bounds = BallLauncherai ? BallLauncherai->Bounds() : shot::TableBounds{};
  // Turns the random fraction into a whole-number seed: 0.5 becomes 2^52. A double holds whole
  // numbers up to 2^53 exactly, so nothing is lost in the conversion.
  const auto seed = static_cast<std::uint64_t>(GetApp().GetRandom().Unit() * 0x1.0p53);
  // The planner gets a snapshot of the table taken before the pause; its answer is collected after
  // it.
  thinking.Start(TableSnapshot::Take(GetScene(), State(), id, bounds), level, seed);
  co_await platform::Wait{kThinkingSeconds};
  StartRoutine(LineUpAndShoot(FromPlan(thinking.Take())));
}

// A planned shot as a person would play it: the cue ball put down first when in hand, the
// pocket called for the black, the tip where the level's hand puts it.
ComputerShot PlayerAI::FromPlan(const ai::PlannedShot& plan) {
  lastPlannedKind = plan.kind;
  ComputerShot shot{.shot = plan.played, .calledPocket = plan.pocketId};
  // Cut to the seat's top speed, which is also the top of the scale LineUpAndShoot uses to turn
  // the speed into a draw-back.
  shot.shot.speed = std::min(shot.shot.speed, static_cast<double>(maxVelocity));
  if (plan.placement) {
    // The plan works in two dimensions: its y becomes the table's z, and the height is the ball's
    // radius so that the ball rests on the cloth.
    shot.placement =
        platform::Vec3(static_cast<float>(plan.placement->x), static_cast<float>(platform::TableGeometry::kBallRadius),
                       static_cast<float>(plan.placement->y));
  }
  return shot;
}

// The computer's turn as the person sees it: a ball in hand carried to its spot, then the cue
// turning from where it lay to the shot's line and drawing back, then the stroke. The shot is
// dropped if the turn or the match ends meanwhile.
platform::Routine PlayerAI::LineUpAndShoot(ComputerShot shot) {
  // Skipped when the ball is not in hand, even if the plan names a placement.
  if (shot.placement && HasFreeBall() && BallLauncherai) {
    const platform::Vec3 from = BallLauncherai->GetTransform().Position();
    for (double start = GetApp().GetClock().Now(), t = 0.0; t < 1.0;
         t = (GetApp().GetClock().Now() - start) / kCarrySeconds) {
      CarryCueBall(from + (*shot.placement - from) * static_cast<float>(Ease(t)));
      co_await platform::Wait{};
      // Checked after each wait, since the turn, the match or a replay may have changed during the
      // frame.
      if (!StillToShoot()) {
        AbandonLineUp();
        co_return;
      }
    }
    // The loop ends at the first frame past the carry time, so the last carried position may fall
    // short; this sets the exact spot and gives the ball back to the physics.
    PlaceCueBall(*shot.placement);
  }
  const float heading = static_cast<float>(glm::degrees(shot.shot.heading));
  const float startHeading = shownAim ? shownAim->heading : (BallLauncherai ? BallLauncherai->angle : heading);
  // The shorter way round, between -180 and 180 degrees: from 10 to 350 the difference is 340,
  // which becomes -20, so the cue does not swing almost a full circle.
  const float turn = std::remainder(heading - startHeading, 360.0f);
  const float power = shot::PowerCurve::ValueFor(static_cast<float>(shot.shot.speed), maxVelocity);
  for (double start = GetApp().GetClock().Now(), t = 0.0; t < 1.0;
       t = (GetApp().GetClock().Now() - start) / kAimSeconds) {
    // Turning to the line over the first part, drawing back over the rest.
    const double turning = std::min(t / kTurnShare, 1.0);
    // Stays 0 until the turn is finished. With a turn share of 0.5, t = 0.75 gives turning 1 and
    // drawing 0.5.
    const double drawing = std::clamp((t - kTurnShare) / (1.0 - kTurnShare), 0.0, 1.0);
    shownAim = ShownAim{.heading = startHeading + turn * static_cast<float>(Ease(turning)),
                        .drawBack = power * static_cast<float>(Ease(drawing))};
    co_await platform::Wait{};
    if (!StillToShoot()) {
      AbandonLineUp();
      co_return;
    }
  }
  // Sets the exact final aim: the last frame may stop short of it, and a turn from 10 by -20 ends
  // near -10 where the heading is 350.
  shownAim = ShownAim{.heading = heading, .drawBack = power};
  Shoot(shot);
}

// The computer waits while the person watches a replay, and lines its shot up again after it.
bool PlayerAI::StillToShoot() const {
  return GMAI && GMAI->gameStarted && HasTurn() && TableIsStill() && !match::ShotReplay::Running(GetScene());
}

void PlayerAI::AbandonLineUp() {
  // Lowering the flag as well lets Update start a fresh shot once the table is still and no replay
  // runs, if the seat still has the turn.
  shownAim.reset();
  calculatingLaunch = false;
}

double PlayerAI::Ease(double t) {
  const double clamped = std::clamp(t, 0.0, 1.0);
  // Smoothstep: slow at both ends, 0 at 0 and 1 at 1. At 0.25 it gives 0.0625 * 2.5 = 0.15625, at
  // 0.5 exactly 0.5.
  return clamped * clamped * (3.0 - 2.0 * clamped);
}

void PlayerAI::Shoot(const ComputerShot& shot) {
  // A planned pocket becomes a call when the seat's full rack is down and the black is next; for
  // earlier balls it is dropped.
  if (shot.calledPocket && ScoredBalls() == match::MatchState::kFullRack) State().calledPocket = *shot.calledPocket;
  if (BallLauncherai) BallLauncherai->LaunchAI(shot.shot);
  ResetSpin();
  cueSet = false;
  State().ballInHand = false;
  HandleNextTurn();
}

// Above the cloth, out of the way of the balls it passes over.
void PlayerAI::CarryCueBall(platform::Vec3 at) {
  BallLauncherai->GetTransform().SetPosition(at);
  // Kinematic and without its collider, the ball neither falls nor pushes the balls it crosses.
  // PlaceCueBall has to follow to undo both. The caller makes sure that BallLauncherai is set.
  if (auto* body = BallLauncherai->GetObject().GetComponent<platform::Rigidbody>()) body->SetKinematic(true);
  if (auto* sphere = BallLauncherai->GetObject().GetComponent<platform::SphereCollider>()) sphere->SetEnabled(false);
}

void PlayerAI::PlaceCueBall(platform::Vec3 spot) {
  if (!BallLauncherai) return;
  BallLauncherai->GetTransform().SetPosition(spot);
  if (auto* sphere = BallLauncherai->GetObject().GetComponent<platform::SphereCollider>()) sphere->SetEnabled(true);
  if (platform::Rigidbody* body = BallLauncherai->GetObject().GetComponent<platform::Rigidbody>()) {
    body->SetKinematic(false);
    // Cleared so that the ball lies still where it was put down, with no speed left from before.
    body->SetVelocity(platform::Vec3(0.0f));
  }
}

// The tip is spent with the shot: the pad goes back to the centre.
void PlayerAI::ResetSpin() {
  if (shot::SpinController* spin = shot::SpinController::Instance(GetApp())) spin->resetPositions();
}

// Straight at the centre of the target, centre ball.
ComputerShot PlayerAI::ShotAtTarget() {
  speed = kComputerSpeed;
  if (whiteBall && targetBall) {
    vector = targetBall->GetTransform().Position() - whiteBall->GetTransform().Position();
    direction = platform::SafeNormalize(vector);
  } else {
    direction = {1.0f, 0.0f, 0.0f};
  }
  // The height is dropped, which keeps the shot level. A target at offset (1, 0, 1) gives equal x
  // and z parts and a heading of pi/4, which LineUpAndShoot turns into 45 degrees.
  velocity = {direction.x * speed, 0.0f, direction.z * speed};
  return {.shot = {.heading = std::atan2(static_cast<double>(velocity.z), static_cast<double>(velocity.x)),
                   .speed = glm::length(velocity)}};
}

match::BallKind PlayerAI::GetBallKind() const { return State().Group(id); }

void PlayerAI::LaunchBall() {
  if (!TableIsStill() || !HasTurn() || !isLocal) return;
  // Put back to rest before the next SetCue, which would otherwise record the drawn-back spot as
  // the new rest.
  if (platform::SpriteRenderer* stick = CueSprite()) stick->GetTransform().SetLocalPosition(initialPos);
  ParkCue();
  if (BallLauncherai) {
    BallLauncherai->Launch(shot::PowerCurve::Speed(launchSlider ? launchSlider->Value() : 0.0f, maxVelocity));
  }
  ResetSpin();
  cueSet = false;
  State().ballInHand = false;
  HandleNextTurn();
}

void PlayerAI::HandleNextTurn() {
  // The counts before the shot, taken as it leaves. If 3 own balls were down here and 4 are down
  // when NextTurn runs, the facts read 3 before and 4 now, which is how the rules see a pot.
  lastScoredBallCount = State().ScoredBalls(id);
  lastScoredBallCount2 = State().ScoredBalls(match::MatchState::OtherSeat(id));
}

void PlayerAI::GiveNextTurn() {
  // Spends the ball in hand and retakes the counts, but the turn stays where it is:
  // GameManagerAI::GiveNextTurn is what passes it.
  cueSet = false;
  State().ballInHand = false;
  HandleNextTurn();
}

void PlayerAI::NextTurn() {
  // The black comes first, because a finished match has no next turn. The launched test makes a
  // shot count once: the flag is lowered at the end, so later calls on a still table return here.
  if (JudgeTheBlack() || !launched) return;
  shownAim.reset();
  match::MatchState& state = State();
  const match::ShotFacts facts{
      .groupsSettled = state.groupsSettled,
      .ownCount = state.ScoredBalls(id),
      .ownCountBefore = lastScoredBallCount,
      .opponentCount = state.ScoredBalls(match::MatchState::OtherSeat(id)),
      .opponentCountBefore = lastScoredBallCount2,
      .cueBallPocketed = state.cueBallPotted,
  };
  const match::ShotVerdict verdict = match::TurnRules::Resolve(facts);
  if (verdict.groups == match::GroupChange::Settle) {
    state.groupsSettled = true;
    state.groupsOpen = false;
    if (KindMenuAI* groups = KindMenu()) groups->DisplayMessage();
  } else if (verdict.groups == match::GroupChange::OpenChoice) {
    state.groupsOpen = true;
  }
  // Cleared once the facts are taken and the black has been judged from shotPots; left in place,
  // this shot's pots would count again in the next one.
  state.cueBallPotted = false;
  state.shotPots.clear();
  state.JudgeShot(id, match::TurnRules::FoulOf(facts));
  // On Keep the manager is not called, so the seat stays on and a call already made stands;
  // otherwise GiveNextTurn clears the call.
  if (GMAI && verdict.turn != match::TurnChange::Keep)
    GMAI->GiveNextTurn(verdict.turn == match::TurnChange::PassWithBallInHand);
  launched = false;
  // Lets the computer shoot again if it kept the turn.
  calculatingLaunch = false;
}

// Once, with the table still, from the order the shot's balls fell in.
bool PlayerAI::JudgeTheBlack() {
  const match::MatchState& state = State();
  // True tells NextTurn to leave the turn rules alone; false, below, lets an ordinary shot go on
  // to them.
  if (state.winner != match::MatchState::kNoSeat) return true;
  if (!state.blackPotted || !GMAI || !GMAI->gameStarted) return false;
  const match::BlackFacts facts{.pots = state.shotPots,
                                .groupsGiven = state.groupsGiven,
                                .group = GetBallKind(),
                                .ownCount = ScoredBalls(),
                                .callsCount = HeldToCall(),
                                .calledPocket = state.calledPocket,
                                .pocketDecides = GMAI->holeDeclaration};
  ActOn(match::TurnRules::JudgeBlack(facts));
  return true;
}

void PlayerAI::ActOn(match::BlackVerdict verdict) {
  PlayerAI* opponent = Opponent();
  switch (verdict) {
    case match::BlackVerdict::Won:
      // The Part's called-pocket mode tells a win in any pocket as a black ball scored.
      if (GMAI->holeDeclaration && !HeldToCall()) return WinByBlackBallScore();
      return WinDeclaration();
    case match::BlackVerdict::Early:
      // The foul is recorded before the opponent's win, because LoseOnTheBlack does nothing once
      // the state has a winner.
      LoseOnTheBlack(verdict);
      if (opponent) opponent->WinByBlackBallScore();
      return;
    case match::BlackVerdict::WrongPocket:
      LoseOnTheBlack(verdict);
      if (opponent) opponent->WinByWrongHole();
      return;
    case match::BlackVerdict::NotDown:
      return;
  }
}

// Where the table calls pockets (all but the beginners') a call counts (the person's, and a
// planning computer's); a skipped call lets the black go into any pocket, and the Easy computer
// never calls. With the pockets deciding, every table holds the caller to its call.
bool PlayerAI::HeldToCall() const {
  if (!isLocal && !CallsPocket()) return false;
  return GMAI && (GMAI->holeDeclaration || GMAI->Stakes().calledPocket);
}

PlayerAI* PlayerAI::Opponent() const {
  for (const platform::Ref<PlayerAI>& seat : Player) {
    if (seat && seat.Get() != this) return seat.Get();
  }
  return nullptr;
}

void PlayerAI::LoseOnTheBlack(match::BlackVerdict verdict) {
  match::MatchState& state = State();
  if (state.winner == match::MatchState::kNoSeat) state.JudgeShot(id, match::TurnRules::FoulOf(verdict));
}

void PlayerAI::OfferCalledPocket() {
  // Update asks on every frame, and choseHole keeps the offer to one per visit; RemoveTurn clears
  // it when the seat loses the turn.
  if (!GMAI || GMAI->holeDeclaration || !HasTurn() || !isLocal || choseHole) return;
  if (ScoredBalls() != match::MatchState::kFullRack) return;
  if (GetApp().Store().GetInt(economy::SavedData::CATEGORY_KEY) == 1) return;
  ChooseHole();
}

// The first win stands; only the person's win pays.
void PlayerAI::Win() {
  match::MatchState& state = State();
  if (state.winner != match::MatchState::kNoSeat) return;
  state.winner = id;
  if (!isLocal) return;
  if (auto* bank = GetScene().FindObjectOfType<economy::Bank>(true)) {
    bank->AddCoins(GMAI ? GMAI->Stakes().Prize() : 0);
  } else {
    GetLog().Error("PlayerAI: the scene has no Bank; the prize was not paid");
  }
}

void PlayerAI::WinByBlackBallScore() {
  // EndGame lowers gameStarted, so a second report of the same win stops here and leaves the text
  // and the bank as they are.
  if (!GMAI || !GMAI->gameStarted) return;
  Win();
  SetInfoUIText_Local("Black ball scored. " + PanelName() + " won!");
  GMAI->EndGame();
}

void PlayerAI::WinDeclaration() { Declare(""); }

void PlayerAI::WinByWrongHole() { Declare("Player put black ball to wrong hole. "); }

void PlayerAI::Declare(std::string_view prefix) {
  SetInfoUIText_Local(std::string(prefix) + PanelName() + " won!");
  Win();
  if (GMAI) GMAI->EndGame();
}

void PlayerAI::SetInfoUIText_Local(std::string_view text) {
  if (platform::Text* info = InfoText()) info->SetText(text);
  StartRoutine(EraseInfoUITextAfterSeconds());
}

platform::Routine PlayerAI::EraseInfoUITextAfterSeconds() {
  co_await platform::Wait{kInfoSeconds};
  if (platform::Text* info = InfoText()) info->SetText("");
}

void PlayerAI::ChooseHole() {
  if (BallLauncherai) BallLauncherai->DisableAim();
  for (HoleAI* hole : GetScene().FindObjectsOfType<HoleAI>(true)) hole->ActivateSelection();
  // Marks the offer as made, not a pocket as picked: the pick is written by HoleAI::Choose, and
  // the person may shoot without one.
  choseHole = true;
}

std::string PlayerAI::PanelName() const {
  // The name on the panel is preferred, so messages match what the screen shows; username serves
  // when there is no panel.
  if (properties && properties->usernameUI) return properties->usernameUI->GetText();
  return username;
}

platform::Text* PlayerAI::InfoText() const {
  platform::GameObject* info = GetScene().FindWithTag(match::MatchTags::kInfoText);
  // Null when the tagged object or its text is absent; both callers check for that, and the
  // message is then dropped.
  return info ? info->GetComponent<platform::Text>() : nullptr;
}

KindMenuAI* PlayerAI::KindMenu() const { return kindMenu.Get(); }

}  // namespace offline
