#pragma once
// The table's geometry as a player reads it before a shot: where each pocket takes a ball, the
// ghost-ball spot for a pot, whether a path is clear of other balls, the cushion lines a ball's
// centre bounces off, and how easy the easiest pot from a cue-ball spot is.
#include <functional>
#include <span>
#include <vector>

#include "ai/TableState.hpp"
#include "platform/physics/solver/TableShape.hpp"

namespace ai {

struct PotLine {
  int target = -1;
  int pocket = -1;  // index into Pockets()
  glm::dvec2 ghost{0.0};
  double cutCosine = 1.0;
  double cueDistance = 0.0;
  double objectDistance = 0.0;
  double ease = 0.0;  // 0..1, higher is easier
};

// A cushion line for a ball's centre: points p with dot(p, normal) == offset are touching.
struct CushionLine {
  glm::dvec2 normal{0.0};  // towards the cloth
  double offset = 0.0;
};

class PotGeometry {
 public:
  static constexpr double kBallRadius = 0.15;
  static constexpr double kBallDiameter = 2.0 * kBallRadius;

  PotGeometry(const platform::TableShape& table, double noseOffset, double cutLimitDegrees);

  std::span<const glm::dvec2> Pockets() const { return pockets; }
  std::span<const CushionLine> Cushions() const { return cushions; }
  // Every direct pot of a target ball that the cut limit allows, both paths clear.
  std::vector<PotLine> DirectPots(const std::vector<PlanBall>& balls, glm::dvec2 cue,
                                  const std::function<bool(std::size_t)>& isTarget) const;
  // The easiest direct pot's ease, 0 when there is none.
  double BestEase(const std::vector<PlanBall>& balls, glm::dvec2 cue,
                  const std::function<bool(std::size_t)>& isTarget) const;
  // The pot line of one target into one pocket, cut limit and paths ignored.
  PotLine Line(const std::vector<PlanBall>& balls, glm::dvec2 cue, std::size_t target, std::size_t pocket) const;
  bool PocketTakes(std::size_t pocket, glm::dvec2 travel) const;
  // No ball but the skipped ones lies within a ball's width of the segment.
  static bool PathClear(const std::vector<PlanBall>& balls, glm::dvec2 from, glm::dvec2 to, int skip, int skipToo);
  static glm::dvec2 Mirror(glm::dvec2 point, const CushionLine& line);
  // Where the segment from `from` to `to` crosses the line, or `from` when it does not.
  static glm::dvec2 Crossing(glm::dvec2 from, glm::dvec2 to, const CushionLine& line);

 private:
  std::vector<glm::dvec2> pockets;
  std::vector<bool> sidePocket;
  std::vector<CushionLine> cushions;
  double cutLimitCosine = 0.0;
};

}  // namespace ai
