/*
 * Boots the "AI" scene with a chosen profile and wage, then drives it frame by frame for tests.
 * Component lookups search the current scene on each call and cache nothing, so they stay right
 * after a scene reload. The pointer helpers inject input and then step one frame, and aiming and
 * shooting are built from them. A test places balls, shoots, then steps until the table settles.
 */
#include "OfflineTable.hpp"

#include "economy/SavedData.hpp"
#include "match/MatchBoard.hpp"
#include "offline/BallAI.hpp"
#include "offline/BallsUIAI.hpp"
#include "offline/GameManagerAI.hpp"
#include "offline/KindMenuAI.hpp"
#include "offline/PlayerAI.hpp"
#include "offline/ShredderAI.hpp"
#include "offline/TableAI.hpp"
#include "offline/WhiteBallLauncherAI.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/TableGeometry.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/SceneCatalog.hpp"
#include "support/TestDevice.hpp"

namespace testing_support {

using namespace offline;

OfflineTable::OfflineTable(const OfflineTableSetup& setup) : app(setup.config) {
  scenes::SceneCatalog::Register(app.Scenes().Table());
  // Profile, category and wage are written before StartScene, so they are in place for the scene's
  // first frame. An empty wage leaves wageAI as it was.
  economy::SavedData::SaveUsername(app.Store(), setup.username);
  economy::SavedData::SaveCoins(app.Store(), setup.coins);
  app.Store().SetInt("Category", setup.category);
  if (setup.wage) GameManagerAI::wageAI(app) = *setup.wage;
  app.StartScene("AI");
  app.Step(kFrame);
}

namespace {
template <class T>
T& Only(platform::Scene& scene) {
  // The scene must already hold a T, because the result is dereferenced at once.
  return *scene.FindObjectOfType<T>(true);
}
}  // namespace

PlayerAI& OfflineTable::Human() {
  for (PlayerAI* seat : app.GetScene().FindObjectsOfType<PlayerAI>()) {
    if (seat->isLocal) return *seat;
  }
  throw std::logic_error("no human seat");
}

PlayerAI& OfflineTable::Computer() {
  for (PlayerAI* seat : app.GetScene().FindObjectsOfType<PlayerAI>()) {
    if (!seat->isLocal) return *seat;
  }
  throw std::logic_error("no computer seat");
}

GameManagerAI& OfflineTable::Manager() { return Only<GameManagerAI>(app.GetScene()); }
TableAI& OfflineTable::Table() { return Only<TableAI>(app.GetScene()); }
ShredderAI& OfflineTable::Shredder() { return Only<ShredderAI>(app.GetScene()); }
KindMenuAI& OfflineTable::KindMenu() { return Only<KindMenuAI>(app.GetScene()); }
match::MatchState& OfflineTable::State() { return match::MatchBoard::Of(app.GetScene()).state; }

void OfflineTable::HumanIsSolids() {
  match::MatchState& state = State();
  state.GiveGroups(1, match::BallKind::solid);
  state.groupsGiven = true;
  state.groupsSettled = true;
}
offline::WhiteBallLauncherAI& OfflineTable::Launcher() { return Only<offline::WhiteBallLauncherAI>(app.GetScene()); }

BallsUIAI& OfflineTable::Rack(int seat) {
  for (BallsUIAI* rack : app.GetScene().FindObjectsOfType<BallsUIAI>()) {
    if (rack->player == seat) return *rack;
  }
  throw std::logic_error("no rack");
}

BallAI* OfflineTable::Ball(match::BallColor color, match::BallKind kind) {
  for (BallAI* ball : app.GetScene().FindObjectsOfType<BallAI>()) {
    // Remove destroys a ball's object, so a destroyed one is passed over even if the search still
    // returns it.
    if (ball->GetObject().IsDestroyed() || ball->ballColor != color) continue;
    // White and black match on colour alone, which lets CueBall leave kind at its solid default.
    if (color == match::BallColor::white || color == match::BallColor::black || ball->ballKind == kind) return ball;
  }
  return nullptr;
}

BallAI& OfflineTable::CueBall() { return *Ball(match::BallColor::white); }

void OfflineTable::Place(BallAI& ball, float x, float z) {
  // The centre sits one radius up, so the ball touches cloth at height zero. Both velocities are
  // cleared, or a ball moved in mid-roll would keep rolling from its new place.
  ball.GetTransform().SetPosition({x, static_cast<float>(platform::TableGeometry::kBallRadius), z});
  if (platform::Rigidbody* body = ball.Body()) {
    body->SetVelocity(platform::Vec3(0.0f));
    body->SetAngularVelocity(platform::Vec3(0.0f));
  }
}

void OfflineTable::Remove(BallAI& ball) { app.GetScene().Destroy(ball.GetObject()); }

void OfflineTable::Settle(double maxSeconds) {
  // The check follows the step, so a positive limit runs at least one frame. Still balls alone do
  // not end the loop while either seat's launched flag is set. Running out of time returns
  // silently, so a caller that cares must check the state.
  for (double t = 0.0; t < maxSeconds; t += kFrame) {
    app.Step(kFrame);
    const bool pending = Human().launched || Computer().launched;
    if (Table().allBallsAreStill && !pending) return;
  }
}

void OfflineTable::Run(double seconds) { RunFor(app, seconds); }

std::string OfflineTable::InfoText() {
  platform::GameObject* info = app.GetScene().FindWithTag("Info UI");
  return info ? info->GetComponent<platform::Text>()->GetText() : std::string();
}

std::int32_t OfflineTable::Coins() { return economy::SavedData::GetCoins(app.Store()); }

platform::Vec2 OfflineTable::Screen(platform::Vec3 world) {
  return platform::Camera::Main(app.GetScene())->WorldToScreen(world);
}

void OfflineTable::PressAt(platform::Vec2 screen) {
  app.GetInput().InjectPointerMove(screen);
  app.GetInput().InjectPointerDown(screen);
  app.Step(kFrame);
}

void OfflineTable::MoveTo(platform::Vec2 screen) {
  app.GetInput().InjectPointerMove(screen);
  app.Step(kFrame);
}

void OfflineTable::ReleaseAt(platform::Vec2 screen) {
  app.GetInput().InjectPointerUp(screen);
  app.Step(kFrame);
}

// The aim follows the pointer's travel (scaled by the launcher's speed), starting from wherever
// the ghost ball was left.
void OfflineTable::AimGhostAt(platform::Vec3 from, platform::Vec3 ghost) {
  // The aim points from the cue ball at the finger.
  PressAt(Screen(from));
  MoveTo(Screen(ghost));
  // Releasing at the last drag position adds no further pointer travel to the aim.
  ReleaseAt(Screen(ghost));
}

void OfflineTable::Shoot(float power) {
  platform::GameObject* sliderObject = app.GetScene().FindWithTag("Launch Slider");
  auto* rect = sliderObject->GetComponent<platform::RectTransform>();
  const platform::Rect local = rect->LocalRect();
  // Power runs along the slider's local height: with y -100, height 200 and power 0.3 the press
  // lands at -40.
  const platform::Vec2 at = rect->LocalToScreen().Apply({local.x + local.width * 0.5f, local.y + local.height * power});
  PressAt(at);
  // The drag is purely sideways in screen space, so it leaves the press height alone.
  MoveTo(at + platform::Vec2(2.0f, 0.0f));
  ReleaseAt(at + platform::Vec2(2.0f, 0.0f));
}

}  // namespace testing_support
