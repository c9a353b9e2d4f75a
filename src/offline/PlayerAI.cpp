#include "offline/PlayerAI.hpp"

#include <vector>

#include "economy/Bank.hpp"
#include "economy/SavedData.hpp"
#include "match/TurnRules.hpp"
#include "offline/BallAI.hpp"
#include "offline/BallUITextureAI.hpp"
#include "offline/BallsUIAI.hpp"
#include "offline/GameManagerAI.hpp"
#include "offline/HoleAI.hpp"
#include "offline/KindMenuAI.hpp"
#include "offline/PlayerPropertiesAI.hpp"
#include "offline/ShredderAI.hpp"
#include "offline/TableAI.hpp"
#include "offline/TargetChooser.hpp"
#include "platform/App.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "shot/SpinController.hpp"
#include "shot/WhiteBallLauncherAI.hpp"

namespace offline {

namespace {
constexpr const char* kBeginnerKey = "Category";

template <class T>
platform::Ref<T> FindRef(const platform::Scene& scene) {
  T* found = scene.FindObjectOfType<T>();
  return found ? platform::RefTo(*found) : platform::Ref<T>();
}
}  // namespace

void PlayerAI::Start() {
  FindReferences();
  if (isLocal) {
    username = economy::SavedData::GetUsername(GetApp().Store());
    avatar = economy::SavedData::GetAvatar(GetApp().Store());
  }
  ShowOnPanel();
  ParkCue();
}

void PlayerAI::FindReferences() {
  const platform::Scene& scene = GetScene();
  Player.clear();
  for (PlayerAI* seat : scene.FindObjectsOfType<PlayerAI>()) Player.push_back(platform::RefTo(*seat));
  BalluiAI.clear();
  for (BallsUIAI* rack : scene.FindObjectsOfType<BallsUIAI>()) BalluiAI.push_back(platform::RefTo(*rack));
  tableai = FindRef<TableAI>(scene);
  GMAI = FindRef<GameManagerAI>(scene);
  BallLauncherai = FindRef<shot::WhiteBallLauncherAI>(scene);
  kindMenu = FindRef<KindMenuAI>(scene);
  shredder = FindRef<ShredderAI>(scene);
  if (platform::GameObject* stick = scene.FindWithTag("Cue")) cue = stick->Handle();
  if (platform::GameObject* power = scene.FindWithTag("Launch Slider")) {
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

void PlayerAI::Update() {
  if (TableIsStill() && hasTurn) {
    if (isLocal) {
      AimCue();
    } else if (!calculatingLaunch) {
      calculatingLaunch = true;
      StartRoutine(CalculateLaunchAI());
    }
  }
  OfferCalledPocket();
  CheckForWinner();
}

void PlayerAI::LateUpdate() {
  if (launchSlider && GetApp().GetInput().GetMouseButtonUp()) launchSlider->SetValue(0.0f);
}

void PlayerAI::AimCue() {
  if (!cueSet) {
    SetCue();
    cueSet = true;
  }
  if (BallLauncherai) cueAngle = BallLauncherai->angle;
  if (cue) cue->GetTransform().SetEulerAngles({0.0f, -cueAngle, 0.0f});
  const float power = launchSlider ? launchSlider->Value() : 0.0f;
  if (platform::SpriteRenderer* stick = CueSprite()) {
    stick->GetTransform().SetLocalPosition(initialPos - platform::Vec3(kCueDrawBack * power, 0.0f, 0.0f));
  }
}

void PlayerAI::SetCue() {
  if (cue && BallLauncherai) cue->GetTransform().SetPosition(BallLauncherai->GetTransform().Position());
  if (platform::SpriteRenderer* stick = CueSprite()) initialPos = stick->GetTransform().LocalPosition();
}

platform::Routine PlayerAI::CalculateLaunchAI() {
  co_await platform::Wait{kThinkingSeconds};
  const BallsUIAI* rack = OwnRack();
  scoredBalls = rack ? rack->scoredBalls : 0;
  targetBall = nullptr;
  std::vector<TableBall> table;
  std::vector<BallAI*> onTable = GetScene().FindObjectsOfType<BallAI>();
  for (BallAI* ball : onTable) {
    if (ball->IsCueBall()) whiteBall = platform::RefTo(*ball);
    table.push_back({ball->ballColor, ball->ballKind, ball->GetTransform().Position()});
  }
  if (const auto target = TargetChooser::Choose(table, scoredBalls, GetBallKind(), GetApp().GetRandom())) {
    targetBall = platform::RefTo(*onTable[*target]);
  }
  ShootAtTarget();
  cueSet = false;
  freeBall = false;
  if (shot::SpinController* spin = shot::SpinController::Instance(GetApp())) spin->resetPositions();
  HandleNextTurn();
}

// Straight at the centre of the target at seven eighths of full power; no spin, no height.
void PlayerAI::ShootAtTarget() {
  speed = maxVelocity * kComputerPower;
  if (whiteBall && targetBall) {
    vector = targetBall->GetTransform().Position() - whiteBall->GetTransform().Position();
    direction = platform::SafeNormalize(vector);
  } else {
    direction = {1.0f, 0.0f, 0.0f};
  }
  velocity = {direction.x * speed, 0.0f, direction.z * speed};
  if (BallLauncherai) BallLauncherai->LaunchAI(velocity);
}

match::BallKind PlayerAI::GetBallKind() const {
  match::BallKind kind = match::BallKind::solid;
  for (const platform::Ref<BallsUIAI>& rack : BalluiAI) {
    if (!rack || rack->player != id) continue;
    const std::vector<BallUITextureAI*> icons = rack->Icons();
    if (!icons.empty()) kind = icons.front()->ballKind;
  }
  return kind;
}

void PlayerAI::LaunchBall() {
  if (!TableIsStill() || !hasTurn || !isLocal) return;
  if (platform::SpriteRenderer* stick = CueSprite()) stick->GetTransform().SetLocalPosition(initialPos);
  ParkCue();
  if (BallLauncherai) BallLauncherai->Launch(maxVelocity * (launchSlider ? launchSlider->Value() : 0.0f));
  cueSet = false;
  freeBall = false;
  HandleNextTurn();
}

void PlayerAI::HandleNextTurn() {
  for (const BallsUIAI* rack : GetScene().FindObjectsOfType<BallsUIAI>()) {
    if (rack->player == id) {
      lastScoredBallCount = rack->scoredBalls;
    } else {
      lastScoredBallCount2 = rack->scoredBalls;
    }
  }
}

void PlayerAI::GiveNextTurn() {
  cueSet = false;
  freeBall = false;
  HandleNextTurn();
}

void PlayerAI::NextTurn() {
  if (!launched) return;
  const BallsUIAI* mine = OwnRack();
  const BallsUIAI* theirs = OtherRack();
  KindMenuAI* groups = KindMenu();
  ShredderAI* catcher = Shredder();
  const match::ShotFacts facts{
      .groupsSettled = groups ? groups->choseKind : true,
      .ownCount = mine ? mine->scoredBalls : 0,
      .ownCountBefore = lastScoredBallCount,
      .opponentCount = theirs ? theirs->scoredBalls : 0,
      .opponentCountBefore = lastScoredBallCount2,
      .cueBallPocketed = catcher && catcher->whiteBallScored,
  };
  const match::ShotVerdict verdict = match::TurnRules::Resolve(facts);
  if (verdict.groups == match::GroupChange::Settle && groups) {
    groups->choseKind = true;
    groups->choosing = false;
    groups->DisplayMessage();
  } else if (verdict.groups == match::GroupChange::OpenChoice && groups) {
    groups->choosing = true;
  }
  if (facts.cueBallPocketed) catcher->whiteBallScored = false;
  if (GMAI && verdict.turn != match::TurnChange::Keep)
    GMAI->GiveNextTurn(verdict.turn == match::TurnChange::PassWithBallInHand);
  launched = false;
  calculatingLaunch = false;
}

bool PlayerAI::HasPlayerWon() {
  const ShredderAI* catcher = Shredder();
  for (const platform::Ref<BallsUIAI>& rack : BalluiAI) {
    if (!rack || !GMAI || rack->player != id || rack->player != GMAI->playerHasTurn) continue;
    scoredBalls = rack->scoredBalls;
    if (!catcher || !catcher->blackBallScored || GMAI->holeDeclaration) continue;
    if (rack->scoredBalls == BallsUIAI::kFullRack) return true;
    for (const platform::Ref<PlayerAI>& seat : Player) {
      if (seat && seat.Get() != this) seat->WinByBlackBallScore();
    }
  }
  return false;
}

void PlayerAI::OfferCalledPocket() {
  if (!GMAI || GMAI->holeDeclaration || !hasTurn || !isLocal || choseHole) return;
  if (scoredBalls != BallsUIAI::kFullRack) return;
  if (GetApp().Store().GetInt(kBeginnerKey) == 1) return;
  ChooseHole();
}

void PlayerAI::CheckForWinner() {
  if (!HasPlayerWon()) return;
  SetInfoUIText_Local(PanelName() + " won!");
  Win();
  if (GMAI) GMAI->EndGame();
}

void PlayerAI::Win() {
  if (!isLocal || isWinner) return;
  if (auto* bank = GetScene().FindObjectOfType<economy::Bank>(true)) {
    bank->AddCoins(2 * (GMAI ? GMAI->wage : 0));
  } else {
    GetLog().Error("PlayerAI: the scene has no Bank; the prize was not paid");
  }
  isWinner = true;
}

void PlayerAI::WinByBlackBallScore() {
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
  choseHole = true;
}

std::string PlayerAI::PanelName() const {
  if (properties && properties->usernameUI) return properties->usernameUI->GetText();
  return username;
}

BallsUIAI* PlayerAI::OwnRack() const {
  for (BallsUIAI* rack : GetScene().FindObjectsOfType<BallsUIAI>()) {
    if (rack->player == id) return rack;
  }
  return nullptr;
}

BallsUIAI* PlayerAI::OtherRack() const {
  for (BallsUIAI* rack : GetScene().FindObjectsOfType<BallsUIAI>()) {
    if (rack->player != id) return rack;
  }
  return nullptr;
}

platform::Text* PlayerAI::InfoText() const {
  platform::GameObject* info = GetScene().FindWithTag("Info UI");
  return info ? info->GetComponent<platform::Text>() : nullptr;
}

KindMenuAI* PlayerAI::KindMenu() const { return kindMenu.Get(); }

ShredderAI* PlayerAI::Shredder() const { return shredder.Get(); }

}  // namespace offline
