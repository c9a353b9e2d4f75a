#pragma once
// First times of touch for shapes whose separation is a quadratic in time over a window [0, h].
#include <glm/glm.hpp>
#include <limits>

namespace platform {

class ContactTime {
 public:
  static constexpr double kNever = std::numeric_limits<double>::infinity();

  // Relative position d(t) = d0 + dv t + da t^2 / 2 of two round shapes whose centres touch at
  // distance `reach`. The first t in [0, h] where |d(t)| reaches it while closing, or kNever.
  // The returned time never lets the shapes overlap.
  static double Spheres(glm::dvec3 d0, glm::dvec3 dv, glm::dvec3 da, double reach, double h);
  // A signed distance s(t) = s0 + s1 t + s2 t^2 / 2 falling to `reach`: first t in [0, h].
  static double Plane(double s0, double s1, double s2, double reach, double h);
};

}  // namespace platform
