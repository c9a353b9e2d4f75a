/*
 * Plays each requested shot to its end at once but holds the result until Deliver, so the test
 * chooses the time at which the referee learns of it. Sent calls are kept in order for Of and
 * LastState to search.
 */
#include "support/RefereeRig.hpp"

#include "match/BallColor.hpp"

namespace referee_testing {

void RecordingOutlet::Send(std::int32_t view, std::string_view method, platform::NetArgs args, referee::Keep keep) {
  sent.push_back({.view = view, .method = std::string(method), .args = std::move(args), .keep = keep});
}

void RecordingOutlet::Simulate(std::uint64_t serial, const referee::BallTable& start, const platform::Shot& shot,
                               const referee::ShotLimits& limits) {
  // There is room for one result: a second shot before Deliver replaces the first.
  played = std::make_pair(serial, referee::ShotRun::Play(start, shot, limits));
}

std::vector<SentCall> RecordingOutlet::Of(std::string_view method) const {
  std::vector<SentCall> found;
  for (const SentCall& call : sent) {
    if (call.method == method) found.push_back(call);
  }
  return found;
}

std::optional<referee::StateCall> RecordingOutlet::LastState() const {
  const std::vector<SentCall> states = Of(referee::MatchCalls::kMatchState);
  if (states.empty()) return std::nullopt;
  return referee::StateCall::Decode(states.back().args);
}

RefereeRig::RefereeRig(referee::RefereeSetup setup) : referee(setup, outlet) {}

void RefereeRig::Deliver(double now) {
  // The result goes in before the tick, at the same `now`, so the tick already sees the shot
  // finished. With no shot waiting, this only moves the clock.
  if (outlet.played) referee.Simulated(outlet.played->first, outlet.played->second, now);
  outlet.played.reset();
  referee.Tick(now);
}

referee::RefereeSetup OnTheBlack(bool callsCount) {
  referee::RefereeSetup setup{.callsCount = callsCount};
  match::MatchState& state = setup.openingState;
  state.GiveGroups(1, match::BallKind::solid);
  state.groupsGiven = state.groupsSettled = true;
  // Each solid is both potted in the match state and taken off the opening table, so that the two
  // agree on which balls are left.
  for (const match::BallColor color : match::kGroupColors) {
    state.Pot(color, match::BallKind::solid);
    setup.opening[referee::Ruling::BallIndex(color, match::BallKind::solid)].onTable = false;
  }
  return setup;
}

}  // namespace referee_testing
