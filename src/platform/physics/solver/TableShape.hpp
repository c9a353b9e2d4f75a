#pragma once
// The table as the solver sees it, in the x-z plane at the cushions' nose height: straight cushion
// faces, circular jaw tips (and the sharp ends of the jaw faces at the holes as circles of radius
// 0), and the six holes. A ball touches a cushion when its centre is noseOffset from the nose.
#include <glm/glm.hpp>
#include <vector>

namespace platform {

struct CushionFace {
  glm::dvec2 a{0.0};
  glm::dvec2 b{0.0};
  glm::dvec2 normal{0.0};  // unit, towards the side the balls are on
};

struct CushionArc {
  glm::dvec2 centre{0.0};
  double radius = 0.0;  // the ball stays outside it
};

struct PocketHole {
  int id = 0;
  glm::dvec2 centre{0.0};
  double radius = 0.0;
};

struct TableShape {
  std::vector<CushionFace> faces;
  std::vector<CushionArc> arcs;
  std::vector<PocketHole> holes;
  // Ball centres inside this box (x, z) are far from every face, arc and hole.
  glm::dvec2 clearMin{0.0};
  glm::dvec2 clearMax{0.0};
  double floorY = -1.2;

  // The game's table, as TableGeometry describes it.
  static TableShape Game();
  // The hole whose circle holds the point, or nullptr.
  const PocketHole* HoleAt(glm::dvec2 point) const;
  // Distance from the point to the nearest nose (face or arc surface), with that nose's normal.
  double NoseDistance(glm::dvec2 point, glm::dvec2* normal) const;
};

}  // namespace platform
