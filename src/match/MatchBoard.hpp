#pragma once
// The scene's one match state. A match scene places it; a scene without one gets it on first use,
// so every component of a match reads and writes the same state.
#include "match/MatchState.hpp"
#include "platform/core/Component.hpp"

namespace platform {
class Scene;
}

namespace match {

class MatchBoard : public platform::Component {
 public:
  static constexpr const char* kObjectName = "Match Board";

  MatchState state;

  static MatchBoard& Of(platform::Scene& scene);
};

}  // namespace match
