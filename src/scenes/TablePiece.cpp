/*
 * Creates the physical objects of a pool table and records a handle to each in TableParts. The
 * four build steps fill separate fields and do not read each other's results. Nothing here has a
 * look or a rule: the match scene adds those through the handles, for example with
 * MatchScreen::AddBall and AddPockets. Sizes and places come from TableGeometry, whose doubles are
 * narrowed to float for the transforms.
 */
#include "scenes/TablePiece.hpp"

#include <utility>

#include "match/RackOrder.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/physics/TableCollider.hpp"
#include "platform/physics/TableGeometry.hpp"

namespace scenes {

using match::BallColor;
using match::BallKind;
using platform::GameObject;
using platform::Scene;
using platform::Vec3;
using G = platform::TableGeometry;

namespace {

// A ball's centre lies one radius above the cloth, which is at height 0, so balls start out
// touching it.
constexpr float kRestingY = static_cast<float>(G::kBallRadius);

// A trigger reports the balls that enter it without pushing them back, so they fall on through.
platform::BoxCollider& AddVolume(GameObject& object, Vec3 size) {
  auto& volume = object.AddComponent<platform::BoxCollider>();
  volume.SetSize(size);
  volume.SetTrigger(true);
  return volume;
}

}  // namespace

// White and black must return before the lookup, as the array has no entry for them; their kind is
// ignored. The array has to follow BallColor's order, and a new colour needs an entry here or the
// index runs past the end.
std::string TablePiece::BallName(BallColor color, BallKind kind) {
  static constexpr const char* kColorNames[] = {"Blue", "Brown", "Green", "Orange", "Purple", "Red", "Yellow"};
  if (color == BallColor::white) return kCueBallName;
  if (color == BallColor::black) return kBlackBallName;
  return std::string(kColorNames[static_cast<int>(color)]) + (kind == BallKind::stripe ? " Stripe" : " Solid");
}

TableParts TablePiece::Build(Scene& scene) {
  TableParts parts;
  BuildTable(scene, parts);
  BuildPockets(scene, parts);
  BuildCatcher(scene, parts);
  BuildBalls(scene, parts);
  return parts;
}

void TablePiece::BuildTable(Scene& scene, TableParts& parts) {
  GameObject& table = scene.CreateObject("Table");
  table.AddComponent<platform::TableCollider>();
  parts.table = table.Handle();
}

void TablePiece::BuildPockets(Scene& scene, TableParts& parts) {
  for (std::size_t i = 0; i < G::kPockets.size(); ++i) {
    const platform::PocketPlace& place = G::kPockets[i];
    GameObject& mouth = scene.CreateObject("Pocket " + std::to_string(place.id));
    mouth.GetTransform().SetPosition(
        {static_cast<float>(place.x), static_cast<float>(G::kMouthVolumeCentreY), static_cast<float>(place.z)});
    // Just under the cloth inside the hole: only a ball that drops in enters it.
    const float across = static_cast<float>(2.0 * place.holeRadius);
    // The box is as wide and as deep as the hole's diameter.
    AddVolume(mouth, {across, static_cast<float>(G::kMouthVolumeHeight), across});
    // The array index is only a storage place; the rules go by place.id, so use the stored id to
    // tell pockets apart.
    parts.pockets[i] = {place.id, mouth.Handle()};
  }
}

void TablePiece::BuildCatcher(Scene& scene, TableParts& parts) {
  GameObject& catcher = scene.CreateObject("Catcher");
  catcher.GetTransform().SetPosition({0.0f, static_cast<float>(G::kCatcherCentreY), 0.0f});
  // Reaches one unit past the half length and half width on every side, to take in balls that come
  // down outside the table's edge.
  AddVolume(catcher, {static_cast<float>(2.0 * G::kHalfLength + 2.0), static_cast<float>(G::kCatcherHeight),
                      static_cast<float>(2.0 * G::kHalfWidth + 2.0)});
  parts.catcher = catcher.Handle();
}

// Spot i and rack entry i belong together, so kRackOrder must list its balls in the order in which
// RackSpots lists the places.
void TablePiece::BuildBalls(Scene& scene, TableParts& parts) {
  const std::array<platform::TableSpot, 15> spots = G::RackSpots();
  for (std::size_t i = 0; i < spots.size(); ++i) {
    const auto [color, kind] = match::kRackOrder[i];
    // The handle stays empty at first, because the object can be created only once the name is
    // known.
    TableBall ball{BallName(color, kind), color, kind, {}};
    ball.object =
        BuildBall(scene, ball, {static_cast<float>(spots[i].x), kRestingY, static_cast<float>(spots[i].z)}).Handle();
    // This has to come before the push below, which moves the ball's contents away.
    if (ball.color == BallColor::black) parts.blackBall = ball.object;
    parts.balls.push_back(std::move(ball));
  }
  TableBall cue{kCueBallName, BallColor::white, BallKind::solid, {}};
  GameObject& cueObject =
      BuildBall(scene, cue, {static_cast<float>(G::kHeadSpotX), kRestingY, static_cast<float>(G::kSpotZ)});
  cueObject.SetTag(kCueBallTag);
  cue.object = cueObject.Handle();
  parts.cueBall = cue.object;
  // Goes in last, at index 15, so the object balls keep indices 0 to 14 in rack order.
  parts.balls.push_back(std::move(cue));
}

// Uses only the ball's name, since its handle is not yet set; the caller stores the handle of the
// returned object.
GameObject& TablePiece::BuildBall(Scene& scene, const TableBall& ball, Vec3 at) {
  GameObject& object = scene.CreateObject(ball.name);
  object.GetTransform().SetPosition(at);
  object.GetTransform().SetLocalScale(Vec3(G::kBallScale));
  object.AddComponent<platform::Rigidbody>();
  object.AddComponent<platform::SphereCollider>();
  return object;
}

}  // namespace scenes
