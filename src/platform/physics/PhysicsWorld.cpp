/*
 * Runs the billiards solver in fixed steps and keeps it and the game objects in agreement around
 * each one. A step drops dead handles, copies outside writes into the solver, advances it, copies
 * the results back, then compares the pairs touching now with those of the step before to find
 * which notices to send. Later stages lean on earlier ones: Prune refreshes the raw pointers in
 * the slots, and the shapes gathered for contacts serve the triggers too. Pair lists are sorted by
 * serial, so two of them can be merged in one pass and notices go out in a settled order.
 */
#include "platform/physics/PhysicsWorld.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/Overlap.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/ShotRecording.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/physics/TableCollider.hpp"
#include "platform/physics/solver/BilliardsSolver.hpp"

namespace platform {

struct PhysicsWorld::BallSlot {
  Ref<Rigidbody> body;
  Ref<SphereCollider> sphere;
  int index = -1;
  // The transform position last exchanged with the solver. SyncBall takes any difference from it
  // as a teleport.
  Vec3 writtenPosition{0.0f};
  // Nothing is destroyed during a step, so within one the handles' targets are these.
  Rigidbody* liveBody = nullptr;
  SphereCollider* liveSphere = nullptr;
};

// A participating collider as this sub-step sees it, its world shape worked out once.
struct PhysicsWorld::Shape {
  Collider* collider = nullptr;
  const Rigidbody* body = nullptr;
  const SphereCollider* sphere = nullptr;
  const BoxCollider* box = nullptr;
  // For a box only the centre is filled in, for the quick distance test in Touches.
  WorldSphere sphereShape;
  WorldBox boxShape;
  // Encloses the whole shape from its centre: a box with half extents (3, 4, 0) gets 5.
  float boundRadius = 0.0f;
  bool ball = false;
};

// Solid pairs and trigger pairs share this record. For a trigger pair a is the volume and b the
// sphere, whichever serial is lower, and the contact figures keep their defaults.
struct PhysicsWorld::Touch {
  PairKey key;
  Ref<Collider> a;  // the lower serial
  Ref<Collider> b;
  Vec3 point{0.0f};
  Vec3 normalTowardA{0.0f};
  Vec3 velocityOfAOverB{0.0f};
  float impulse = 0.0f;
  bool impact = false;
};

namespace {

template <class Call>
void Deliver(GameObject* object, Call call) {
  if (!object) return;
  // Copied first, because a notice may add or remove components while the loop runs; the shared
  // pointers keep each one alive until its turn.
  const std::vector<std::shared_ptr<Component>> components = object->Components();
  for (const std::shared_ptr<Component>& c : components) {
    // Asked just before each call, so a component switched off by an earlier one in the same round
    // hears nothing.
    if (c->IsActiveAndEnabled()) call(*c);
  }
}

GameObject* ObjectOf(const Ref<Collider>& collider) {
  Collider* c = collider.Get();
  return c ? &c->GetObject() : nullptr;
}

Vec3 ToFloat(glm::dvec3 v) { return Vec3(v); }

// A collider without a body counts as standing still.
Vec3 VelocityOf(const Collider& collider) {
  const Rigidbody* body = collider.AttachedRigidbody();
  return body ? body->Velocity() : Vec3(0.0f);
}

}  // namespace

PhysicsWorld::PhysicsWorld(Log& log) : log(log), solver(std::make_unique<BilliardsSolver>()) {}

PhysicsWorld::~PhysicsWorld() = default;

// Colliders, bodies and areas draw serials from one counter that starts at 1 and only goes up, so
// a lower serial means registered earlier and 0 means not registered.
void PhysicsWorld::Register(Collider& collider) {
  collider.serial = nextSerial++;
  colliders.push_back(RefTo(collider));
}

void PhysicsWorld::Register(Rigidbody& body) {
  body.serial = nextSerial++;
  bodies.push_back(RefTo(body));
}

void PhysicsWorld::Register(Collider2D& area) {
  area.serial = nextSerial++;
  areas.push_back(RefTo(area));
}

void PhysicsWorld::Step(double dt) {
  // Written as a negation so that NaN is turned away along with zero and negative times.
  if (!(dt > 0.0)) return;
  const int count = solver->Accumulate(dt);
  // The solver's count is a running total; this frame's share is the difference taken after the
  // loop.
  const std::uint64_t segmentsBefore = solver->Stats().segments;
  debug.subStepsLastFrame = count;
  debug.impactsLastFrame = 0;
  for (int i = 0; i < count; ++i) RunFixedStep();
  debug.subStepsTotal += static_cast<std::uint64_t>(count);
  debug.solverStepsLastFrame = static_cast<int>(solver->Stats().segments - segmentsBefore);
  UpdateAreas();
}

void PhysicsWorld::RunFixedStep() {
  Prune();
  // A recording that has reached rest is left as it is; later steps add nothing to it.
  ShotRecording* recording = lastShot && !lastShot->Over() ? lastShot.get() : nullptr;
  // The snapshot must come before SyncIn and the comparison after it, so that the difference is
  // what callers wrote and not what the solver moved.
  if (recording) recording->BeforeWrites(*solver);
  SyncIn();
  // The new recording copies the solver after SyncIn, so the strike is already part of its
  // starting state and needs no AfterWrites. The pointer is fetched again because StartRecording
  // destroys the recording it replaces.
  if (recordNext) {
    StartRecording();
    recording = lastShot.get();
  } else if (recording) {
    recording->AfterWrites(*solver);
  }
  // CollectBallTouches reads the impacts later in this step, so those of the step before must be
  // gone by now.
  solver->ClearImpacts();
  solver->Step();
  if (recording) recording->AfterStep(*solver);
  debug.impactsLastFrame += static_cast<int>(solver->Impacts().size());
  debug.impactsTotal += solver->Impacts().size();
  SyncOut();
  RecordFalls();
  UpdateContacts();
  UpdateTriggers();
}

void PhysicsWorld::StartRecording() {
  recordNext = false;
  // Indexed by solver ball. An entry that no slot claims stays 0, which no registered body has as
  // its serial.
  std::vector<std::uint64_t> bodiesByBall(static_cast<std::size_t>(solver->BallCount()), 0);
  for (const BallSlot& slot : slots) bodiesByBall[static_cast<std::size_t>(slot.index)] = slot.liveBody->Serial();
  lastShot = std::make_unique<ShotRecording>(*solver, std::move(bodiesByBall));
  ++shotsRecorded;
}

void PhysicsWorld::Prune() {
  auto gone = [](const auto& ref) { return ref.IsGone() || ref->IsDestroyed(); };
  std::erase_if(colliders, gone);
  std::erase_if(bodies, gone);
  std::erase_if(areas, gone);
  std::erase_if(slots, [&](BallSlot& slot) {
    // Refreshed once here; the rest of the step uses these pointers without checking them again.
    slot.liveBody = slot.body.Get();
    slot.liveSphere = slot.sphere.Get();
    const bool keep =
        slot.liveBody && slot.liveSphere && !slot.liveBody->IsDestroyed() && !slot.liveSphere->IsDestroyed();
    if (!keep) {
      solver->RemoveBall(slot.index);
      // When only the sphere went, the body lives on and must forget its index, so that SlotFor
      // can give it a new ball later.
      if (slot.liveBody) slot.liveBody->slot = -1;
    }
    return !keep;
  });
  table = nullptr;
  // The list is in order of registration, so with several participating tables the earliest one is
  // used.
  for (const Ref<Collider>& ref : colliders) {
    if (auto* found = dynamic_cast<TableCollider*>(ref.Get()); found && found->Participates()) {
      table = RefTo(*found);
      break;
    }
  }
  solver->SetTableEnabled(static_cast<bool>(table));
}

// Finds the ball for this body and sphere together, or adds one. The returned pointer goes into
// the slots vector and holds only until the next slot is added, so SyncIn uses it at once.
PhysicsWorld::BallSlot* PhysicsWorld::SlotFor(Rigidbody& body, SphereCollider& sphere) {
  if (body.slot >= 0) {
    for (BallSlot& slot : slots) {
      if (slot.liveBody == &body && slot.liveSphere == &sphere) return &slot;
    }
  }
  const Vec3 at = body.GetTransform().Position();
  if (!IsFinite(at)) {
    log.Warning("physics: refused a non-finite position for \"" + body.GetObject().Name() + "\"");
    // Without a slot the body is passed over in this step and tried again in the next.
    return nullptr;
  }
  SolverBall ball;
  ball.position = glm::dvec3(at);
  ball.velocity = glm::dvec3(body.Velocity());
  ball.angularVelocity = glm::dvec3(body.AngularVelocity());
  ball.radius = sphere.WorldShape().radius;
  ball.kinematic = body.IsKinematic();
  const int index = solver->AddBall(ball);
  body.slot = index;
  // The new ball was built with the current velocities, so earlier writes count as delivered.
  body.velocityWritten = false;
  body.angularVelocityWritten = false;
  slots.push_back({RefTo(body), RefTo(sphere), index, at, &body, &sphere});
  return &slots.back();
}

void PhysicsWorld::SyncIn() {
  for (const Ref<Rigidbody>& ref : bodies) {
    // Dereferenced without a check because Prune has just removed the dead handles.
    Rigidbody& body = *ref;
    SphereCollider* sphere = body.GetObject().GetComponent<SphereCollider>();
    if (!sphere) continue;
    if (BallSlot* slot = SlotFor(body, *sphere)) SyncBall(*slot, body, *sphere);
  }
}

// Writes reach the solver only when they change something: an untouched ball keeps the solver's
// plan running across steps.
void PhysicsWorld::SyncBall(BallSlot& slot, Rigidbody& body, SphereCollider& sphere) {
  const SolverBall& ball = solver->Ball(slot.index);
  const bool active = body.IsActiveAndEnabled();
  const double radius = sphere.WorldShape().radius;
  // A trigger sphere keeps its ball in the solver but bumps into nothing.
  const bool collides = active && sphere.Participates() && !sphere.IsTrigger();
  if (ball.radius != radius || ball.collides != collides) {
    SolverBall& edit = solver->Edit(slot.index);
    edit.radius = radius;
    edit.collides = collides;
  }
  Transform& transform = body.GetTransform();
  Vec3 at = transform.Position();
  if (!IsFinite(at)) {
    log.Warning("physics: refused a non-finite position for \"" + body.GetObject().Name() + "\"");
    // Going back to the last good position also makes the test below see no teleport.
    transform.SetPosition(slot.writtenPosition);
    at = slot.writtenPosition;
  }
  // An exact comparison works because SyncOut stores the position as read back from the transform,
  // so rounding alone never looks like a move.
  const bool moved = at != slot.writtenPosition;
  // Put back anywhere by hand, it is out of the pocket.
  if (moved) body.pocket = 0;
  slot.writtenPosition = at;
  const bool velocityWritten = body.velocityWritten;
  const bool angularVelocityWritten = body.angularVelocityWritten;
  // Cleared before the early returns: a velocity written to a held ball or to one in a pocket is
  // not saved up for a later step.
  body.velocityWritten = false;
  body.angularVelocityWritten = false;
  // A switched-off body is held in place in the same way as a kinematic one.
  if (body.IsKinematic() || !active) return HoldKinematic(slot.index, at);
  // A ball on its way down a hole belongs to the pocket: a velocity written now (a push, or the
  // still test stopping every ball) must not lift it back onto the cloth.
  if (ball.InPocket() && !moved && !ball.kinematic) return;
  // Here ball.kinematic means the solver held the ball until now. HoldKinematic zeroed its
  // velocity there, so on release the body's own velocity has to be handed over even if nobody
  // wrote it.
  const bool takeVelocity = velocityWritten || moved || ball.kinematic;
  if (!takeVelocity && !angularVelocityWritten) return;
  SolverBall& edit = solver->Edit(slot.index);
  edit.kinematic = false;
  if (moved) {
    edit.position = glm::dvec3(at);
    edit.pocket = 0;
  }
  if (takeVelocity) {
    edit.velocity = glm::dvec3(body.Velocity());
    // Stopping a ball stops its roll too, so it cannot creep on from its spin.
    if (body.Velocity() == Vec3(0.0f)) edit.angularVelocity = glm::dvec3(0.0, edit.angularVelocity.y, 0.0);
  }
  // Comes after the stop above, so a spin written in the same step as a zero velocity still wins.
  if (angularVelocityWritten) edit.angularVelocity = glm::dvec3(body.AngularVelocity());
  // The new velocities may not fit the ball's stored motion state, so the solver works it out
  // again.
  solver->Reclassify(slot.index);
}

// Moved by its transform only; within a step it stands still.
void PhysicsWorld::HoldKinematic(int index, Vec3 at) {
  const SolverBall& ball = solver->Ball(index);
  const glm::dvec3 position(at);
  // Float to double is exact, so an unmoved ball compares equal and goes without an edit.
  if (ball.kinematic && ball.position == position) return;
  SolverBall& edit = solver->Edit(index);
  edit.kinematic = true;
  edit.position = position;
  edit.velocity = glm::dvec3(0.0);
  edit.angularVelocity = glm::dvec3(0.0);
  edit.motion = BallMotion::Stationary;
}

void PhysicsWorld::SyncOut() {
  for (BallSlot& slot : slots) {
    const SolverBall& ball = solver->Ball(slot.index);
    // The transform leads for a held ball, and the body keeps the velocities its owner set.
    if (ball.kinematic) continue;
    Rigidbody& body = *slot.liveBody;
    Transform& transform = body.GetTransform();
    transform.SetPosition(ToFloat(ball.position));
    slot.writtenPosition = transform.Position();
    // The turn since the last take is a vector along the axis with the angle in radians as its
    // length: (0, 0.5, 0) is half a radian about y.
    const glm::dvec3 turned = solver->TakeTurn(slot.index);
    const double angle = std::sqrt(glm::dot(turned, turned));
    // A zero turn has no axis, and dividing by its length would give NaN.
    if (angle > 0.0) {
      const Quat turn = glm::angleAxis(static_cast<float>(angle), ToFloat(turned / angle));
      // Multiplying from the left turns about world axes; normalizing keeps rounding from building
      // up over many steps.
      transform.SetRotation(glm::normalize(turn * transform.Rotation()));
    }
    // Set directly and not through SetVelocity, which would raise the written flag and make the
    // next SyncBall take the solver's own result for a caller's push.
    body.velocity = ToFloat(ball.velocity);
    body.angularVelocity = ToFloat(ball.angularVelocity);
  }
}

// Before the trigger notices, so a pocket's volume already sees where and when the ball fell.
void PhysicsWorld::RecordFalls() {
  for (const SolverPot& pot : solver->Pots()) {
    auto fell = std::find_if(slots.begin(), slots.end(), [&](const BallSlot& slot) { return slot.index == pot.ball; });
    if (fell == slots.end()) continue;
    fell->liveBody->pocket = pot.pocket;
    fell->liveBody->fallOrder = ++falls;
  }
  // Falls come from the step and from balls put over a hole before it.
  solver->ClearPots();
}

// Stores the pair with the lower serial first, so it gets the same key whichever way round it was
// found. Figures passed in are seen from the caller's a, so a swap turns the normal and the
// relative velocity round.
void PhysicsWorld::AddTouch(std::vector<Touch>& into, Collider& a, Collider& b, const Touch* data) {
  Touch touch = data ? *data : Touch{};
  Collider* first = &a;
  Collider* second = &b;
  if (a.Serial() > b.Serial()) {
    std::swap(first, second);
    touch.normalTowardA = -touch.normalTowardA;
    touch.velocityOfAOverB = -touch.velocityOfAOverB;
  }
  touch.key = {first->Serial(), second->Serial()};
  touch.a = RefTo(*first);
  touch.b = RefTo(*second);
  // With no figures given they are estimated from the bounds: centres (0, 0, 0) and (2, 0, 0) give
  // the point (1, 0, 0) and the normal (-1, 0, 0).
  if (!data) {
    const Vec3 pa = first->Bounds().centre;
    const Vec3 pb = second->Bounds().centre;
    touch.point = 0.5f * (pa + pb);
    touch.normalTowardA = SafeNormalize(pa - pb);
    touch.velocityOfAOverB = VelocityOf(*first) - VelocityOf(*second);
  }
  into.push_back(touch);
}

// Joins the step's impacts with the pairs resting against each other at its end. Balls that hit
// and part within one step appear only through the impact, which gives them an enter now and, if
// they stay apart, an exit in the next step.
void PhysicsWorld::CollectBallTouches(std::vector<Touch>& into) {
  std::vector<const BallSlot*> bySolverIndex(static_cast<std::size_t>(solver->BallCount()), nullptr);
  for (const BallSlot& slot : slots) bySolverIndex[static_cast<std::size_t>(slot.index)] = &slot;
  for (const SolverImpact& impact : solver->Impacts()) {
    const BallSlot* a = bySolverIndex[static_cast<std::size_t>(impact.a)];
    // A negative second index means the ball met the table and not another ball.
    const BallSlot* b = impact.b >= 0 ? bySolverIndex[static_cast<std::size_t>(impact.b)] : nullptr;
    Collider* other = b ? static_cast<Collider*>(b->liveSphere) : table.Get();
    if (!a || !other) continue;
    Touch data;
    data.point = ToFloat(impact.result.point);
    // The solver's ball-ball normal points from a to b; the cushion's towards the ball.
    data.normalTowardA = ToFloat(b ? -impact.result.normal : impact.result.normal);
    data.velocityOfAOverB = ToFloat(impact.result.relativeVelocity);
    data.impulse = static_cast<float>(impact.result.impulse);
    data.impact = true;
    AddTouch(into, *a->liveSphere, *other, &data);
  }
  for (std::size_t i = 0; i < slots.size(); ++i) {
    for (std::size_t j = i + 1; j < slots.size(); ++j) {
      // A pair that also had an impact is now listed twice; UpdateContacts keeps the impact.
      if (solver->BallsTouch(slots[i].index, slots[j].index))
        AddTouch(into, *slots[i].liveSphere, *slots[j].liveSphere, nullptr);
    }
    if (table && solver->TouchesCushion(slots[i].index, nullptr)) AddTouch(into, *slots[i].liveSphere, *table, nullptr);
  }
}

void PhysicsWorld::GatherShapes() {
  shapes.clear();
  for (const Ref<Collider>& ref : colliders) {
    Collider* collider = ref.Get();
    // The table is left out because its contacts come from the solver in CollectBallTouches.
    if (!collider->Participates() || collider == table.Get()) continue;
    Shape shape;
    shape.collider = collider;
    shape.body = collider->AttachedRigidbody();
    shape.sphere = dynamic_cast<const SphereCollider*>(collider);
    shape.box = dynamic_cast<const BoxCollider*>(collider);
    if (shape.sphere) {
      shape.sphereShape = shape.sphere->WorldShape();
      shape.boundRadius = shape.sphereShape.radius;
    }
    if (shape.box) {
      shape.boxShape = shape.box->WorldShape();
      shape.sphereShape.centre = shape.boxShape.centre;
      shape.boundRadius = glm::length(shape.boxShape.halfExtents);
    }
    if (!shape.sphere && !shape.box) continue;
    shapes.push_back(shape);
  }
  for (const BallSlot& slot : slots) {
    // Marks the solver's own balls, so CollectOtherTouches leaves pairs of them to the solver.
    for (Shape& shape : shapes) shape.ball = shape.ball || shape.collider == slot.liveSphere;
  }
}

// The second shape must be a sphere; the first may be either kind.
bool PhysicsWorld::Touches(const Shape& shape, const Shape& sphere) const {
  const float slack = static_cast<float>(solver->Physics().touchSlack);
  const Vec3 apart = sphere.sphereShape.centre - shape.sphereShape.centre;
  const float reach = sphere.boundRadius + shape.boundRadius + slack;
  // Squares are compared to save a root: centres (3, 4, 0) apart give 25, so a reach of 4, squared
  // 16, rules the pair out.
  if (glm::dot(apart, apart) > reach * reach) return false;
  if (shape.box) return Overlap::SphereBox(sphere.sphereShape, shape.boxShape, slack);
  return Overlap::Spheres(sphere.sphereShape, shape.sphereShape, slack);
}

void PhysicsWorld::CollectOtherTouches(std::vector<Touch>& into) {
  // Solid shapes that are not both balls of the solver touch by overlapping.
  for (const Shape& shape : shapes) {
    if (shape.collider->IsTrigger()) continue;
    for (const Shape& sphere : shapes) {
      if (!sphere.sphere || &sphere == &shape || sphere.collider->IsTrigger()) continue;
      if (shape.ball && sphere.ball) continue;
      // Two colliders without bodies are fixed scenery and send no notices.
      if (!shape.body && !sphere.body) continue;
      if (&sphere.collider->GetObject() == &shape.collider->GetObject()) continue;
      // A pair of spheres is met twice; keep the meeting from the lower serial.
      if (shape.sphere && sphere.collider->Serial() < shape.collider->Serial()) continue;
      if (Touches(shape, sphere)) AddTouch(into, *shape.collider, *sphere.collider, nullptr);
    }
  }
}

void PhysicsWorld::UpdateContacts() {
  std::vector<Touch> now;
  GatherShapes();
  CollectBallTouches(now);
  CollectOtherTouches(now);
  // One entry per pair; an impact's figures win over a plain touch.
  std::stable_sort(now.begin(), now.end(), [](const Touch& x, const Touch& y) {
    return x.key < y.key || (x.key == y.key && x.impact && !y.impact);
  });
  // Keeps the first entry of each key, which the sort made the impact if there was one.
  now.erase(std::unique(now.begin(), now.end(), [](const Touch& x, const Touch& y) { return x.key == y.key; }),
            now.end());
  std::vector<Touch> before = std::move(touching);
  // The new state is stored before any notice goes out, and the loop below walks local copies.
  touching = now;
  debug.contacts = static_cast<int>(touching.size());
  std::size_t i = 0;
  std::size_t j = 0;
  // Walks both sorted lists together. With pairs 1-2 and 3-4 before, and 3-4 and 5-6 now, 1-2 gets
  // an exit, 5-6 an enter, and 3-4 nothing, even if it had a fresh impact.
  while (i < before.size() || j < now.size()) {
    if (j == now.size() || (i < before.size() && before[i].key < now[j].key)) {
      SendCollision(before[i++], false);
    } else if (i == before.size() || now[j].key < before[i].key) {
      SendCollision(now[j++], true);
    } else {
      ++i;
      ++j;
    }
  }
}

// An exit carries the figures of the last step in which the pair touched, since the record comes
// from the older list.
void PhysicsWorld::SendCollision(const Touch& touch, bool begins) {
  auto collisionFor = [&](const Ref<Collider>& other, Vec3 normal, Vec3 relative) {
    Collision c;
    c.gameObject = other ? other->GetObject().Handle() : Ref<GameObject>();
    c.collider = other;
    if (Collider* o = other.Get()) {
      if (Rigidbody* body = o->AttachedRigidbody()) c.rigidbody = RefTo(*body);
    }
    c.point = touch.point;
    c.normal = normal;
    c.relativeVelocity = relative;
    c.impulse = touch.impulse;
    return c;
  };
  // Both views are built before either is delivered, so the first object's reaction cannot change
  // what the second is told.
  const Collision forA = collisionFor(touch.b, touch.normalTowardA, touch.velocityOfAOverB);
  const Collision forB = collisionFor(touch.a, -touch.normalTowardA, -touch.velocityOfAOverB);
  Deliver(ObjectOf(touch.a), [&](Component& c) { begins ? c.OnCollisionEnter(forA) : c.OnCollisionExit(forA); });
  Deliver(ObjectOf(touch.b), [&](Component& c) { begins ? c.OnCollisionEnter(forB) : c.OnCollisionExit(forB); });
}

void PhysicsWorld::UpdateTriggers() {
  std::vector<Touch> now;
  for (const Shape& volume : shapes) {
    if (!volume.collider->IsTrigger()) continue;
    for (const Shape& sphere : shapes) {
      // The second partner must be a solid sphere: volumes do not notice boxes or one another.
      if (!sphere.sphere || sphere.collider->IsTrigger()) continue;
      if (!volume.body && !sphere.body) continue;
      if (&volume.collider->GetObject() == &sphere.collider->GetObject()) continue;
      // A volume does not report spheres carried by its own body.
      if (volume.body && volume.body == sphere.body) continue;
      if (!Touches(volume, sphere)) continue;
      Touch overlap;
      overlap.key = {volume.collider->Serial(), sphere.collider->Serial()};
      overlap.a = RefTo(*volume.collider);
      overlap.b = RefTo(*sphere.collider);
      now.push_back(overlap);
    }
  }
  // No duplicates to remove here, since the loops meet each volume and sphere once in these roles.
  std::sort(now.begin(), now.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });
  std::vector<Touch> before = std::move(overlapping);
  overlapping = now;
  debug.triggerOverlaps = static_cast<int>(overlapping.size());
  enum class Phase { Enter, Stay, Exit };
  auto send = [](const Touch& t, Phase phase) {
    Collider* volume = t.a.Get();
    Collider* other = t.b.Get();
    // If either side has been destroyed, the survivor gets no notice, not even an exit.
    if (!volume || !other) return;
    auto call = [phase](Component& c, Collider& with) {
      if (phase == Phase::Enter) c.OnTriggerEnter(with);
      if (phase == Phase::Stay) c.OnTriggerStay(with);
      if (phase == Phase::Exit) c.OnTriggerExit(with);
    };
    Deliver(&volume->GetObject(), [&](Component& c) { call(c, *other); });
    Deliver(&other->GetObject(), [&](Component& c) { call(c, *volume); });
  };
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < before.size() || j < now.size()) {
    if (j == now.size() || (i < before.size() && before[i].key < now[j].key)) {
      send(before[i++], Phase::Exit);
    } else if (i == before.size() || now[j].key < before[i].key) {
      send(now[j++], Phase::Enter);
    } else {
      send(now[j], Phase::Stay);
      ++i;
      ++j;
    }
  }
}

void PhysicsWorld::UpdateAreas() {
  std::vector<PairKey> now;
  std::vector<Ref<Collider2D>> live;
  for (const Ref<Collider2D>& ref : areas) {
    // A switched-off area drops out of the overlaps, so switching it on again over another one
    // counts as a new enter.
    if (ref->IsActiveAndEnabled()) live.push_back(ref);
  }
  std::vector<std::pair<PairKey, std::pair<Ref<Collider2D>, Ref<Collider2D>>>> begun;
  for (std::size_t i = 0; i < live.size(); ++i) {
    for (std::size_t j = i + 1; j < live.size(); ++j) {
      if (!Overlap::Areas(live[i]->WorldShape(), live[j]->WorldShape())) continue;
      const PairKey key{std::min(live[i]->Serial(), live[j]->Serial()), std::max(live[i]->Serial(), live[j]->Serial())};
      now.push_back(key);
      // The member still holds the last frame's keys, sorted as the search requires; it must not
      // be replaced before this loop ends.
      if (!std::binary_search(areaOverlaps.begin(), areaOverlaps.end(), key))
        begun.push_back({key, {live[i], live[j]}});
    }
  }
  std::sort(now.begin(), now.end());
  areaOverlaps = now;
  std::sort(begun.begin(), begun.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  for (const auto& [key, pair] : begun) {
    Collider2D* a = pair.first.Get();
    Collider2D* b = pair.second.Get();
    // An earlier notice in this loop may have destroyed one of the two.
    if (!a || !b) continue;
    Deliver(&a->GetObject(), [&](Component& c) { c.OnTriggerEnter2D(*b); });
    Deliver(&b->GetObject(), [&](Component& c) { c.OnTriggerEnter2D(*a); });
  }
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                bool includeTriggers) const {
  const Vec3 unit = SafeNormalize(direction);
  // A direction without length has come back as zero and can hit nothing.
  if (unit == Vec3(0.0f) || !IsFinite(origin)) return std::nullopt;
  const Ray ray{origin, unit};
  std::optional<RaycastHit> best;
  for (const Ref<Collider>& ref : colliders) {
    Collider* collider = ref.Get();
    if (!collider || !collider->Participates() || (collider->IsTrigger() && !includeTriggers)) continue;
    // The best distance so far becomes the limit, so farther colliders can drop out early. On a
    // tie the one registered first stays.
    std::optional<RaycastHit> hit = collider->Raycast(ray, best ? best->distance : maxDistance);
    if (!hit || (best && hit->distance >= best->distance)) continue;
    hit->collider = ref;
    hit->object = collider->GetObject().Handle();
    best = hit;
  }
  return best;
}

}  // namespace platform
