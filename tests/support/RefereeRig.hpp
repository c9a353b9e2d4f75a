#pragma once
// A referee with an outlet that records what it sends and plays its shots at once, handing each
// result back when the test says so (as the service's pool does, later, on the referee's thread).
#include <optional>
#include <string>
#include <vector>

#include "referee/MatchReferee.hpp"

namespace referee_testing {

struct SentCall {
  std::int32_t view = 0;
  std::string method;
  platform::NetArgs args;
  referee::Keep keep = referee::Keep::No;
};

class RecordingOutlet final : public referee::RefereeOutlet {
 public:
  void Send(std::int32_t view, std::string_view method, platform::NetArgs args, referee::Keep keep) override;
  void Simulate(std::uint64_t serial, const referee::BallTable& start, const platform::Shot& shot,
                const referee::ShotLimits& limits) override;

  // The calls of one method, oldest first.
  std::vector<SentCall> Of(std::string_view method) const;
  // The last match state sent.
  std::optional<referee::StateCall> LastState() const;

  std::vector<SentCall> sent;
  std::optional<std::pair<std::uint64_t, referee::ShotResult>> played;
};

// A match where seat 1 plays solids and has all seven down.
referee::RefereeSetup OnTheBlack(bool callsCount = true);

struct RefereeRig {
  explicit RefereeRig(referee::RefereeSetup setup = {});
  // Hands the played shot's result to the referee, then runs its clock to `now`.
  void Deliver(double now);

  RecordingOutlet outlet;
  referee::MatchReferee referee;
};

}  // namespace referee_testing
