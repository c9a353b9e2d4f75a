#pragma once
// Offline match against the computer: a seat's rack of seven ball icons (its children). The rack
// draws the match state: all its icons show the seat's group, lit where that ball has gone down.
#include <cstdint>
#include <vector>

#include "match/BoardLink.hpp"
#include "platform/core/Component.hpp"

namespace offline {

class BallUITextureAI;

class BallsUIAI : public platform::Component {
 public:
  static constexpr std::int32_t kFullRack = match::MatchState::kFullRack;

  std::int32_t player = 1;  // scene

  // The pocketed balls of this seat's group.
  std::int32_t ScoredBalls() const;
  void MakeBallsSolid();
  void MakeBallsStripe();
  void MakeBallsSolidOnly();
  void MakeBallsStripeOnly();

  // The rack's icons in child order.
  std::vector<BallUITextureAI*> Icons() const;

  void LateUpdate() override;

 private:
  match::MatchState& State() const;

  match::BoardLink board;
};

}  // namespace offline
