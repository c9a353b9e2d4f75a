#include "platform/physics/solver/ContactTime.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr int kBisections = 48;

glm::dvec3 At(glm::dvec3 d0, glm::dvec3 dv, glm::dvec3 da, double t) { return d0 + dv * t + da * (0.5 * t * t); }

double Gap(glm::dvec3 d0, glm::dvec3 dv, glm::dvec3 da, double reach, double t) {
  const glm::dvec3 d = At(d0, dv, da, t);
  return glm::dot(d, d) - reach * reach;
}

// Gap(lo) > 0 >= Gap(hi): narrows the bracket and returns its outer end, where they do not overlap.
double Bracketed(glm::dvec3 d0, glm::dvec3 dv, glm::dvec3 da, double reach, double lo, double hi) {
  for (int i = 0; i < kBisections && hi - lo > 1e-15; ++i) {
    const double mid = 0.5 * (lo + hi);
    if (Gap(d0, dv, da, reach, mid) > 0.0) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return lo;
}

// Smallest root in [0, h] of a t^2 + b t + c with c > 0, or kNever.
double FirstRoot(double a, double b, double c, double h) {
  if (a == 0.0) {
    if (b >= 0.0) return ContactTime::kNever;
    const double t = -c / b;
    if (t <= h) return t;
    return ContactTime::kNever;
  }
  const double disc = b * b - 4.0 * a * c;
  if (disc < 0.0) return ContactTime::kNever;
  const double root = std::sqrt(disc);
  // Stable pair of roots.
  const double q = -0.5 * (b + (b >= 0.0 ? root : -root));
  double t1 = q / a;
  double t2 = q != 0.0 ? c / q : ContactTime::kNever;
  if (t1 > t2) std::swap(t1, t2);
  if (t1 >= 0.0 && t1 <= h) return t1;
  if (t2 >= 0.0 && t2 <= h) return t2;
  return ContactTime::kNever;
}

}  // namespace

double ContactTime::Spheres(glm::dvec3 d0, glm::dvec3 dv, glm::dvec3 da, double reach, double h) {
  if (Gap(d0, dv, da, reach, 0.0) <= 0.0) return glm::dot(d0, dv) < 0.0 ? 0.0 : kNever;
  // The chord from d(0) to d(h) is within |da| h^2 / 8 of the path; its closest approach tells
  // where to look on the exact path.
  const glm::dvec3 chord = dv + da * (0.5 * h);
  const double a = glm::dot(chord, chord);
  if (a == 0.0) return kNever;
  const double closest = std::clamp(-glm::dot(d0, chord) / a, 0.0, h);
  double hi = closest;
  if (Gap(d0, dv, da, reach, hi) > 0.0) {
    hi = h;
    if (Gap(d0, dv, da, reach, hi) > 0.0) return kNever;
  }
  double lo = 0.0;
  const double guess = FirstRoot(a, 2.0 * glm::dot(d0, chord), glm::dot(d0, d0) - reach * reach, hi);
  // The chord may close while the path still parts: two shapes a rounding error apart and parting
  // would meet at once on it, and the gap there is rounding too. Such a guess tells nothing.
  if (guess != kNever && guess > lo && guess < hi && glm::dot(At(d0, dv, da, guess), dv + da * guess) < 0.0) {
    if (Gap(d0, dv, da, reach, guess) > 0.0) {
      lo = guess;
    } else {
      hi = guess;
    }
  }
  return Bracketed(d0, dv, da, reach, lo, hi);
}

double ContactTime::Plane(double s0, double s1, double s2, double reach, double h) {
  const double c = s0 - reach;
  if (c <= 0.0) return s1 < 0.0 ? 0.0 : kNever;
  return FirstRoot(0.5 * s2, s1, c, h);
}

}  // namespace platform
