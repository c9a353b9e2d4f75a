#include "platform/physics/solver/BilliardsSolver.hpp"

#include <algorithm>
#include <cmath>

#include "platform/physics/solver/ContactTime.hpp"

namespace platform {

namespace {

using glm::dvec2;
using glm::dvec3;

// Events at the same instant in a row beyond this (a frozen cluster) let time move on.
constexpr int kMaxInstantEvents = 256;
// Events this close together count as one instant: two balls that keep meeting a rounding error
// apart (a cue ball driven into a frozen pair by a jaw) would otherwise never let time move on.
constexpr double kInstant = 1.0e-12;
// After a capped instant the events still due at it are let go for at most this long before every
// contact is looked at again: a ball at the top speed moves 1.2 micrometres in it, far less than a
// cushion's depth, so a contact let go is caught a hair late, never missed. Every later event is
// found as usual.
constexpr double kLetGo = 1.0e-7;
// Frame times add up with rounding: a step this close to due counts as due.
constexpr double kStepSlack = 1e-9;

dvec3 Flat(dvec3 v) { return {v.x, 0.0, v.z}; }
dvec3 Flat(dvec2 v) { return {v.x, 0.0, v.y}; }
dvec2 Plan(dvec3 v) { return {v.x, v.z}; }
double Length(dvec3 v) { return std::sqrt(glm::dot(v, v)); }

// How far a point may travel along the unit direction before it leaves the hole's circle.
double RoomAcrossHole(dvec2 from, dvec2 direction, const PocketHole& hole) {
  const dvec2 rel = from - hole.centre;
  const double b = glm::dot(rel, direction);
  // Solves |rel + s direction| = radius for the far crossing. From the centre the room is one
  // radius; from the rim, heading through the centre, b is -radius and the room is two.
  const double disc = b * b - (glm::dot(rel, rel) - hole.radius * hole.radius);
  return std::max(-b + std::sqrt(std::max(disc, 0.0)), 0.0);
}

}  // namespace

// Members initialise in the order they are declared, so physics must stay ahead of the helpers
// built from it, and cushionImpact ahead of noseOffset.
BilliardsSolver::BilliardsSolver(BallPhysics ballPhysics)
    : physics(ballPhysics), table(TableShape::Game()), noseOffset(cushionImpact.NoseOffset()) {}

int BilliardsSolver::AddBall(SolverBall ball) {
  ball.present = true;
  auto free = std::find_if(balls.begin(), balls.end(), [](const SolverBall& b) { return !b.present; });
  // Taken before push_back, which invalidates the iterator. Growing the vector can also move the
  // balls, so a reference from Ball or Edit must not be kept across this call.
  const int index = static_cast<int>(free - balls.begin());
  if (free == balls.end()) {
    balls.push_back(ball);
  } else {
    *free = ball;
  }
  Reclassify(index);
  return index;
}

// The slot stays, so the other balls keep their indices. Edit drops the plan, which might end in
// an impact with this ball.
void BilliardsSolver::RemoveBall(int index) { Edit(index).present = false; }

void BilliardsSolver::SetTableEnabled(bool on) {
  if (on == tableEnabled) return;
  tableEnabled = on;
  // The current plan may end at a cushion that no longer counts, or may have been made without
  // looking for one.
  planned = false;
}

glm::dvec3 BilliardsSolver::TakeTurn(int index) {
  SolverBall& ball = balls[static_cast<std::size_t>(index)];
  const dvec3 turn = ball.turn;
  // Written directly and not through Edit: the turn has no effect on motion, so the plan stays
  // valid.
  ball.turn = dvec3(0.0);
  return turn;
}

void BilliardsSolver::Reclassify(int index) {
  SolverBall& ball = Edit(index);
  if (ball.kinematic) return;
  // Classify leaves a ball in a pocket alone, so one lifted above the pocket floor is first marked
  // Airborne to bring it back into play.
  if (ball.InPocket() && ball.position.y > table.floorY + ball.radius) ball.motion = BallMotion::Airborne;
  kinematics.Classify(ball);
  CaptureIfOverHole(ball);
}

bool BilliardsSolver::Collides(const SolverBall& ball) const {
  return ball.present && ball.collides && !ball.InPocket();
}

void BilliardsSolver::CaptureIfOverHole(SolverBall& ball) {
  // A ball in the air passes over a hole freely. If it lands on one, FinishPlan calls this again
  // after the landing.
  if (!tableEnabled || ball.kinematic || !ball.OnCloth()) return;
  if (const PocketHole* hole = table.HoleAt(Plan(ball.position))) Capture(ball, *hole);
}

void BilliardsSolver::Capture(SolverBall& ball, const PocketHole& hole) {
  // Its support gone, the ball drops through the hole keeping its run across, slowed only as far
  // as the pocket's back stops it: it lands inside the hole, in the direction it came, never faster.
  ball.motion = BallMotion::Falling;
  ball.pocket = hole.id;
  pots.push_back({static_cast<int>(&ball - balls.data()), hole.id});
  const double drop = std::max(ball.position.y - (table.floorY + ball.radius), 0.0);
  const double fallTime = std::sqrt(2.0 * drop / physics.gravity);
  const dvec2 run = Plan(ball.velocity);
  const double speed = std::sqrt(glm::dot(run, run));
  if (speed > 0.0) {
    const double room = RoomAcrossHole(Plan(ball.position), run / speed, hole);
    const double kept = fallTime > 0.0 ? std::min(1.0, room / (fallTime * speed)) : 0.0;
    ball.velocity.x *= kept;
    ball.velocity.z *= kept;
  }
  ++stats.pocketed;
}

void BilliardsSolver::Prepare() {
  const std::size_t n = balls.size();
  changes.resize(n);
  accelerations.resize(n);
  moves.assign(n, 0);
  moving.clear();
  for (std::size_t i = 0; i < n; ++i) {
    const SolverBall& ball = balls[i];
    moves[i] = ball.present && !ball.kinematic && ball.Moving();
    // A ball that does not move gets an infinite change time and zero acceleration, so later code
    // can use its entries without asking.
    changes[i] = moves[i] ? kinematics.NextChange(ball, table.floorY) : BallChange{ContactTime::kNever};
    accelerations[i] = moves[i] ? kinematics.Acceleration(ball) : dvec3(0.0);
    if (moves[i]) moving.push_back(static_cast<int>(i));
  }
}

void BilliardsSolver::MeasureReaches(double horizon) {
  reaches.assign(balls.size(), 0.0);
  for (const int i : moving) {
    const std::size_t k = static_cast<std::size_t>(i);
    // An upper bound on travel, whatever the angle between velocity and acceleration. It may be
    // too long but never too short, or the distance checks would drop a real contact.
    reaches[k] = Length(balls[k].velocity) * horizon + 0.5 * Length(accelerations[k]) * horizon * horizon;
  }
}

int BilliardsSolver::Accumulate(double frameTime) {
  // Written this way round so that NaN is refused as well.
  if (!(frameTime > 0.0)) return 0;
  pending += frameTime;
  const int due = static_cast<int>(std::floor((pending + kStepSlack) / kStep));
  // The slack can count a step slightly before it is due, which would leave a tiny negative
  // remainder. A frame of 1/60 s gives four steps even if the sum falls just short.
  pending = std::max(pending - due * kStep, 0.0);
  return due;
}

void BilliardsSolver::Advance(double frameTime) {
  for (int due = Accumulate(frameTime); due > 0; --due) Step();
}

void BilliardsSolver::Simulate(double dt) {
  double left = dt;
  while (left > 0.0) {
    if (!planned) MakePlan();
    // May be zero when an event is due at once; the balls then stay put and the event is still
    // handled below.
    const double step = std::min(left, planLeft);
    if (step > 0.0) {
      for (const int i : moving) {
        const std::size_t k = static_cast<std::size_t>(i);
        kinematics.Advance(balls[k], step, accelerations[k]);
      }
    }
    planLeft -= step;
    // The same steps come off planLeft and the change times. A change that set the plan's length
    // started from the same value, so both reach exactly 0.0 together, which the tests for zero
    // rely on.
    for (BallChange& change : changes) change.time -= step;
    left -= step;
    if (planLeft == 0.0) FinishPlan();
  }
}

void BilliardsSolver::MakePlan() {
  ++stats.segments;
  Prepare();
  const bool capped = instantEvents >= kMaxInstantEvents;
  double horizon = capped ? kLetGo : kMaxSegment;
  for (const BallChange& change : changes) horizon = std::min(horizon, change.time);
  MeasureReaches(horizon);
  plannedEvent = FirstEvent(horizon, capped ? kInstant : -1.0);
  planLeft = plannedEvent.kind != EventKind::None ? plannedEvent.time : horizon;
  if (capped) ++stats.cappedInstants;
  instantEvents = planLeft <= kInstant ? instantEvents + 1 : 0;
  planned = true;
}

void BilliardsSolver::FinishPlan() {
  planned = false;
  for (std::size_t i = 0; i < balls.size(); ++i) {
    // Exact on purpose: several balls may change at the same moment, and each whose time has
    // reached zero is finished here.
    if (changes[i].time != 0.0) continue;
    kinematics.Finish(balls[i], changes[i], table.floorY);
    CaptureIfOverHole(balls[i]);
    ++stats.stateChanges;
  }
  if (plannedEvent.kind != EventKind::None) Handle(plannedEvent);
}

BilliardsSolver::Event BilliardsSolver::FirstEvent(double horizon, double after) const {
  // Only pairs with a moving ball can meet: each is looked at once, from its moving ball with the
  // lower index.
  Event best;
  best.time = horizon;
  for (const int i : moving) {
    if (!Collides(balls[static_cast<std::size_t>(i)])) continue;
    for (int j = 0; j < BallCount(); ++j) {
      if (j == i || (j < i && moves[static_cast<std::size_t>(j)])) continue;
      PairEvent(std::min(i, j), std::max(i, j), after, best);
    }
    if (tableEnabled) FirstTableEvent(i, after, best);
  }
  return best;
}

void BilliardsSolver::PairEvent(int i, int j, double after, Event& best) const {
  const SolverBall& a = balls[static_cast<std::size_t>(i)];
  const SolverBall& b = balls[static_cast<std::size_t>(j)];
  if (!Collides(a) || !Collides(b)) return;
  const bool aMoves = moves[static_cast<std::size_t>(i)];
  const bool bMoves = moves[static_cast<std::size_t>(j)];
  const dvec3 d0 = b.position - a.position;
  const double reach = a.radius + b.radius;
  const double limit = reach + reaches[static_cast<std::size_t>(i)] + reaches[static_cast<std::size_t>(j)];
  if (glm::dot(d0, d0) > limit * limit) return;
  const dvec3 dv = (bMoves ? b.velocity : dvec3(0.0)) - (aMoves ? a.velocity : dvec3(0.0));
  const dvec3 da = accelerations[static_cast<std::size_t>(j)] - accelerations[static_cast<std::size_t>(i)];
  // A kinematic ball stands still within a segment: the caller moves it between steps.
  const double frozen = reach + physics.frozenGap;
  const double apart = glm::dot(d0, d0);  // squared
  double t = ContactTime::kNever;
  // Touching or within the frozen gap, they meet now if they close faster than the rest speed,
  // judged as the impact itself judges it. Slower they rest against each other: an impulse that
  // small changes nothing, and two balls that kept meeting for it would never let time move on.
  if (apart <= frozen * frozen && BallImpact::Approach(a, b) > physics.restSpeed) {
    t = 0.0;
  } else if (apart > reach * reach) {
    t = ContactTime::Spheres(d0, dv, da, reach, best.time);
  }
  Offer(best, {t, EventKind::Ball, i, j}, after);
}

void BilliardsSolver::Offer(Event& best, const Event& event, double after) {
  if (event.time == ContactTime::kNever || event.time <= after) return;
  if (event.time < best.time || (event.time == best.time && best.kind == EventKind::None)) best = event;
}

bool BilliardsSolver::FarFromTable(const SolverBall& ball, double reach) const {
  // The y of these plan vectors is world z. A ball whose whole reach stays inside the rectangle
  // skips every cushion and hole test.
  return ball.position.x - reach > table.clearMin.x && ball.position.x + reach < table.clearMax.x &&
         ball.position.z - reach > table.clearMin.y && ball.position.z + reach < table.clearMax.y;
}

void BilliardsSolver::FirstTableEvent(int i, double after, Event& best) const {
  const SolverBall& ball = balls[static_cast<std::size_t>(i)];
  const double reach = reaches[static_cast<std::size_t>(i)];
  if (FarFromTable(ball, reach)) return;
  const dvec3 p = Flat(ball.position);
  const dvec3 v = Flat(ball.velocity);
  const dvec3 a = Flat(accelerations[static_cast<std::size_t>(i)]);
  auto offer = [&](double t, EventKind kind, int index) { Offer(best, {t, kind, i, index}, after); };
  for (std::size_t k = 0; k < table.faces.size(); ++k) {
    const CushionFace& face = table.faces[k];
    const dvec3 n = Flat(face.normal);
    const double s0 = glm::dot(p - Flat(face.a), n);
    if (s0 < noseOffset - ball.radius || s0 - reach > noseOffset) continue;
    const double t = ContactTime::Plane(s0, glm::dot(v, n), glm::dot(a, n), noseOffset, best.time);
    if (t == ContactTime::kNever) continue;
    // Only a touch within the face's length counts; its ends belong to the arcs.
    const dvec3 at = p + v * t + a * (0.5 * t * t) - Flat(face.a);
    const dvec3 along = Flat(face.b - face.a);
    const double u = glm::dot(at, along) / glm::dot(along, along);
    if (u >= 0.0 && u <= 1.0) offer(t, EventKind::Face, static_cast<int>(k));
  }
  for (std::size_t k = 0; k < table.arcs.size(); ++k) {
    const CushionArc& arc = table.arcs[k];
    const dvec3 d0 = Flat(arc.centre) - p;
    const double contact = arc.radius + noseOffset;
    const double limit = contact + reach;
    if (glm::dot(d0, d0) > limit * limit) continue;
    offer(ContactTime::Spheres(d0, -v, -a, contact, best.time), EventKind::Arc, static_cast<int>(k));
  }
  if (!ball.OnCloth()) return;
  for (std::size_t k = 0; k < table.holes.size(); ++k) {
    const PocketHole& hole = table.holes[k];
    const dvec3 d0 = Flat(hole.centre) - p;
    const double limit = hole.radius + reach;
    if (glm::dot(d0, d0) > limit * limit) continue;
    offer(ContactTime::Spheres(d0, -v, -a, hole.radius, best.time), EventKind::Hole, static_cast<int>(k));
  }
}

void BilliardsSolver::Handle(const Event& event) {
  SolverBall& ball = balls[static_cast<std::size_t>(event.a)];
  switch (event.kind) {
    case EventKind::Ball: {
      SolverBall& other = balls[static_cast<std::size_t>(event.other)];
      impacts.push_back({event.a, event.other, ballImpact.Resolve(ball, other)});
      ++stats.ballImpacts;
      // An impact can leave slip, lift or rest, so both balls need a new state before the next
      // plan reads them.
      Reclassify(event.a);
      Reclassify(event.other);
      return;
    }
    case EventKind::Face:
    case EventKind::Arc: {
      dvec2 normal;
      if (event.kind == EventKind::Face) {
        normal = table.faces[static_cast<std::size_t>(event.other)].normal;
      } else {
        // A face has one normal, but on an arc it depends on where the ball touches: from the
        // arc's centre out to the ball.
        const dvec2 rel = Plan(ball.position) - table.arcs[static_cast<std::size_t>(event.other)].centre;
        normal = rel / std::sqrt(glm::dot(rel, rel));
      }
      impacts.push_back({event.a, -1, cushionImpact.Resolve(ball, Flat(normal))});
      ++stats.cushionImpacts;
      Reclassify(event.a);
      return;
    }
    case EventKind::Hole:
      Capture(ball, table.holes[static_cast<std::size_t>(event.other)]);
      return;
    case EventKind::None:
      return;
  }
}

bool BilliardsSolver::AtRest() const {
  // Removed and kinematic balls do not count, and a table without balls is at rest.
  return std::none_of(balls.begin(), balls.end(),
                      [](const SolverBall& b) { return b.present && !b.kinematic && b.Moving(); });
}

double BilliardsSolver::Energy() const {
  double sum = 0.0;
  for (const SolverBall& ball : balls) sum += kinematics.Energy(ball);
  return sum;
}

bool BilliardsSolver::BallsTouch(int a, int b) const {
  const SolverBall& x = Ball(a);
  const SolverBall& y = Ball(b);
  if (!Collides(x) || !Collides(y)) return false;
  const dvec3 d = y.position - x.position;
  // Spheres returns the side of its bracket where the shapes are still apart, so balls that have
  // just met can be a hair short of contact. The slack lets them count as touching.
  const double reach = x.radius + y.radius + physics.touchSlack;
  return glm::dot(d, d) <= reach * reach;
}

bool BilliardsSolver::TouchesCushion(int index, dvec3* normal) const {
  const SolverBall& ball = Ball(index);
  if (!tableEnabled || !Collides(ball) || FarFromTable(ball, physics.touchSlack)) return false;
  dvec2 n;
  // The normal is handed out only when the answer is true, and the caller may pass null if it does
  // not need it.
  if (table.NoseDistance(Plan(ball.position), &n) > noseOffset + physics.touchSlack) return false;
  if (normal) *normal = Flat(n);
  return true;
}

}  // namespace platform
