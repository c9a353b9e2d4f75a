/*
 * Builds a minimal playable scene for the shot tests and drives it frame by frame. The constructor
 * registers Build as a scene, starts that scene and runs one frame; Build wires the launcher to
 * the ghost, marker, arrows, grab box and cushion limits. Tests then add balls and seats, inject
 * pointer events given in world points, and call Frames to let the app act on them. The object
 * pointers are borrowed from the scene.
 */
#include "shot/ShotTable.hpp"

#include "art/GameArt.hpp"
#include "art/GameClips.hpp"
#include "match/MatchBoard.hpp"
#include "offline/BallAI.hpp"
#include "offline/PlayerAI.hpp"
#include "offline/WhiteBallLauncherAI.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/physics/TableCollider.hpp"
#include "platform/physics/TableGeometry.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "shot/LineCollider.hpp"
#include "shot/WhiteBallOutline.hpp"
#include "support/TestDevice.hpp"

namespace shot_testing {

using platform::GameObject;
using platform::TableGeometry;
using platform::Vec3;

namespace {

// Gives cue ball and object balls the same scale, body, collider and sound source; the callers add
// the BallAI with its colour.
GameObject& BallObject(platform::Scene& scene, const std::string& name, Vec3 position) {
  GameObject& ball = scene.CreateObject(name);
  ball.GetTransform().SetPosition(position);
  ball.GetTransform().SetLocalScale(Vec3(TableGeometry::kBallScale));
  ball.AddComponent<platform::Rigidbody>();
  ball.AddComponent<platform::SphereCollider>();
  ball.AddComponent<platform::AudioSource>();
  return ball;
}

}  // namespace

ShotTable::ShotTable(float speed) : app(testing_support::QuietConfig()) {
  // The scene callback captures this, so the table must stay at the address where it was
  // constructed.
  app.Scenes().Table().Add("Shot", [this, speed](platform::Scene&) { Build(speed); });
  app.StartScene("Shot");
  Frames();
}

void ShotTable::Build(float speed) {
  platform::Scene& scene = app.GetScene();
  GameObject& camera = scene.CreateObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.GetTransform().SetPosition({0, 20, 0});
  camera.AddComponent<platform::Camera>();
  scene.CreateObject("Table").AddComponent<platform::TableCollider>();

  marker = &scene.CreateObject("Aim Point");
  cue = &scene.CreateObject("Cue Stick");
  cue->SetTag("Cue");

  ghost = &scene.CreateObject("White Ball Outline");
  ghost->GetTransform().SetLocalScale(Vec3(TableGeometry::kBallScale));
  // The ghost is a trigger since it is placed right against object balls and must not push them.
  ghost->AddComponent<platform::SphereCollider>().SetTrigger(true);
  ghost->AddComponent<platform::LineRenderer>();
  ghost->AddComponent<shot::WhiteBallOutline>();

  guide = &scene.CreateObject("Line");
  guide->AddComponent<platform::LineRenderer>().startWidth = 0.02f;
  guide->AddComponent<shot::LineCollider>().isTrigger = true;

  whiteBall = &BallObject(scene, "White Ball", {static_cast<float>(TableGeometry::kHeadSpotX), kBallHeight, 0});
  auto& cueBall = whiteBall->AddComponent<offline::BallAI>();
  cueBall.ballColor = match::BallColor::white;
  auto& grabArea = whiteBall->AddComponent<platform::BoxCollider>();
  grabArea.SetTrigger(true);
  grabArea.SetSize(Vec3(2.0f));
  // A child of the cue ball, so the arrows travel with it while it is carried.
  arrows = &scene.CreateObject("Arrows", whiteBall).AddComponent<platform::SpriteRenderer>();
  launcher = &whiteBall->AddComponent<offline::WhiteBallLauncherAI>();
  launcher->arrows = platform::RefTo(*arrows);
  launcher->trigger = platform::RefTo(grabArea);
  launcher->speed = speed;
  launcher->outline = ghost->Handle();
  launcher->threshold = marker->Handle();
  // Install goes ahead of the clip lookup below, which reads the app's clip store.
  art::GameArt::Install(app);
  launcher->launchSound = app.GetAudio().Clips().Get(art::GameClips::kCueStrike);
  // These bound the ball's centre rather than its edge, so a clamped ghost or carried ball still
  // lies on the cloth.
  launcher->tableXLeft = static_cast<float>(TableGeometry::kCentreMinX);
  launcher->tableXRight = static_cast<float>(TableGeometry::kCentreMaxX);
  launcher->tableYUp = static_cast<float>(TableGeometry::kCentreMaxZ);
  launcher->tableYDown = static_cast<float>(TableGeometry::kCentreMinZ);
}

GameObject& ShotTable::AddBall(const std::string& name, match::BallColor color, match::BallKind kind, Vec3 position) {
  GameObject& ball = BallObject(app.GetScene(), name, position);
  // Holds the ball's predicted path while the ghost is snapped to it.
  ball.AddComponent<platform::LineRenderer>();
  auto& component = ball.AddComponent<offline::BallAI>();
  component.ballColor = color;
  component.ballKind = kind;
  return ball;
}

offline::PlayerAI& ShotTable::AddSeat(int id, bool isLocal, bool hasTurn) {
  auto& seat = app.GetScene().CreateObject("Seat " + std::to_string(id)).AddComponent<offline::PlayerAI>();
  // The seat's own match flow is not under test here: it only answers the launcher's questions.
  seat.SetEnabled(false);
  seat.id = id;
  seat.isLocal = isLocal;
  // A false flag leaves the state as it was: AddSeat(1, true, true) then AddSeat(2, false, false)
  // keeps both turn and localSeat at 1.
  if (hasTurn) State().turn = id;
  if (isLocal) State().localSeat = id;
  return seat;
}

match::MatchState& ShotTable::State() { return match::MatchBoard::Of(app.GetScene()).state; }

// World points go through the main camera at the moment of the call, so move the camera first;
// tests run Frames afterwards for the event to take effect.
void ShotTable::PointerTo(Vec3 world) { app.GetInput().InjectPointerMove(MainCamera().WorldToScreen(world)); }

void ShotTable::Press(Vec3 world) { app.GetInput().InjectPointerDown(MainCamera().WorldToScreen(world)); }

void ShotTable::Release(Vec3 world) { app.GetInput().InjectPointerUp(MainCamera().WorldToScreen(world)); }

void ShotTable::Frames(int count) {
  for (int i = 0; i < count; ++i) app.Step(testing_support::kFrame);
}

Vec3 ShotTable::GhostCentre() { return ghost->GetTransform().Position(); }

platform::LineRenderer& ShotTable::GuideLine() { return *guide->GetComponent<platform::LineRenderer>(); }

platform::LineRenderer& ShotTable::GhostLine() { return *ghost->GetComponent<platform::LineRenderer>(); }

platform::Rigidbody& ShotTable::CueBody() { return *whiteBall->GetComponent<platform::Rigidbody>(); }

platform::Camera& ShotTable::MainCamera() { return *platform::Camera::Main(app.GetScene()); }

// Counts by exact clip name over every play the recorder holds, so a test expecting one strike
// also catches a doubled sound.
int ShotTable::PlayCount(const std::string& clipName) {
  int count = 0;
  for (const platform::PlayRecord& play : app.GetAudio().Recorder()->Plays()) count += play.clip == clipName ? 1 : 0;
  return count;
}

}  // namespace shot_testing
