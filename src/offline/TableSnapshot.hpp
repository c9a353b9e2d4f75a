#pragma once
// The table as the computer's planner takes it: a plain copy of every ball on the cloth, each
// marked as the seat's, the opponent's, the black or the cue ball, with the match's groups, ball
// in hand and the area a cue ball in hand may be put in.
#include <cstdint>
#include <span>

#include "ai/TableState.hpp"
#include "match/MatchState.hpp"
#include "offline/TargetChooser.hpp"
#include "shot/TableBounds.hpp"

namespace platform {
class Scene;
}

namespace offline {

class TableSnapshot {
 public:
  TableSnapshot() = delete;

  static ai::TableState Take(const platform::Scene& scene, const match::MatchState& state, std::int32_t seat,
                             const shot::TableBounds& bounds);
  // The same from a plain list of the balls on the cloth, the cue ball among them (the online
  // match's bot gives its own table this way).
  static ai::TableState Take(std::span<const TableBall> balls, const match::MatchState& state, std::int32_t seat,
                             const shot::TableBounds& bounds);
};

}  // namespace offline
