/*
 * Defines the calls of a match with their views, roles and argument types, and converts shots and
 * rulings to and from argument lists. Find looks a call up in the table, and StateCall::Decode
 * checks incoming arguments against the entry found there. Encode and Decode address the arguments
 * by position, so the table row, the order of writing and the indexes read must change together.
 */
#include "referee/MatchCalls.hpp"

#include <charconv>
#include <cmath>

namespace referee {

namespace {
using platform::NetType;

// The longest clock value Decode accepts.
constexpr float kLongestClock = match::MatchState::kShotClockSeconds;

template <class T>
const T* Arg(const platform::NetArgs& args, std::size_t at) {
  // Null both when the list is too short and when the argument holds another type, so callers test
  // once for either.
  return at < args.size() ? std::get_if<T>(&args[at]) : nullptr;
}

// "1.1" as (1, 1); nothing for text that is not two whole numbers.
std::optional<std::pair<int, int>> VersionNumbers(std::string_view version) {
  const std::size_t dot = version.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  int major = 0;
  int minor = 0;
  const char* end = version.data() + version.size();
  const auto first = std::from_chars(version.data(), version.data() + dot, major);
  const auto second = std::from_chars(version.data() + dot + 1, end, minor);
  // Each number must use up its whole part of the text. "1.1.2" fails because the second parse
  // stops at the second dot, short of the end, and "1." fails because there are no digits to read.
  if (first.ec != std::errc() || first.ptr != version.data() + dot || second.ec != std::errc() || second.ptr != end)
    return std::nullopt;
  return std::make_pair(major, minor);
}
}  // namespace

const std::vector<CallEntry>& MatchCalls::Table() {
  // Built on the first call and kept for the life of the program, so the pointers Find returns
  // stay valid.
  static const std::vector<CallEntry> table = {
      {kShoot, kManagerView, CallRole::Intent, {NetType::Float, NetType::Float, NetType::Float, NetType::Float}},
      {kPlaceCueBall, kManagerView, CallRole::Intent, {NetType::Float, NetType::Float}},
      {kCallPocket, kManagerView, CallRole::Intent, {NetType::Int}},
      {kSetAvatar, kManagerView, CallRole::Intent, {NetType::Int}},
      {kChat, kChatView, CallRole::Intent, {NetType::Int}},
      {kAimPreview, kManagerView, CallRole::Relayed, {NetType::Float, NetType::Float, NetType::Float, NetType::Float}},
      {kGameStarted, kManagerView, CallRole::FromService, {NetType::Bool}},
      {kMatchState,
       kManagerView,
       CallRole::FromService,
       {NetType::Int, NetType::Bool, NetType::Int, NetType::Bool, NetType::Bool, NetType::Bool, NetType::String,
        NetType::Bool, NetType::Int, NetType::Int, NetType::Int, NetType::Int, NetType::Int, NetType::Int,
        NetType::Float, NetType::String}},
      {kShotPlayed,
       kManagerView,
       CallRole::FromService,
       {NetType::Int, NetType::Vector3, NetType::Float, NetType::Float, NetType::Float, NetType::Float}},
      {kCueBallPlaced, kManagerView, CallRole::FromService, {NetType::Float, NetType::Float}},
      {kAvatars, kManagerView, CallRole::FromService, {NetType::Int, NetType::Int}},
      {kPhrase, kChatView, CallRole::FromService, {NetType::Int, NetType::Int}},
      {kSeatAway, kManagerView, CallRole::FromService, {NetType::Int, NetType::Float}},
      {kSeatBack, kManagerView, CallRole::FromService, {NetType::Int}},
  };
  return table;
}

const CallEntry* MatchCalls::Find(std::int32_t view, std::string_view method) {
  for (const CallEntry& entry : Table()) {
    // The view and the method must both match; a known method sent to another view is not found.
    if (entry.view == view && entry.method == method) return &entry;
  }
  return nullptr;
}

bool MatchCalls::Older(std::string_view gameVersion) {
  const auto version = VersionNumbers(gameVersion);
  const auto table = VersionNumbers(kGameVersion);
  // Pairs compare the major number first, then the minor, as numbers: 1.9 is older than 1.10,
  // though as text it would sort after it. A version that cannot be read is not reported as older.
  return version && table && *version < *table;
}

platform::NetArgs MatchCalls::ShotArgs(const platform::Shot& shot) {
  platform::NetArgs args;
  for (const double value : {shot.heading, shot.speed, shot.tipX, shot.tipY})
    args.emplace_back(static_cast<float>(value));
  return args;
}

// Reads four floats starting at `first`, so a shot can follow other arguments: in the layout
// listed for kShotPlayed an int and a vector come before it, which makes `first` 2. Only presence
// and type are checked here, not the range of the numbers.
std::optional<platform::Shot> MatchCalls::ShotFrom(const platform::NetArgs& args, std::size_t first) {
  const float* heading = Arg<float>(args, first);
  const float* speed = Arg<float>(args, first + 1);
  const float* tipX = Arg<float>(args, first + 2);
  const float* tipY = Arg<float>(args, first + 3);
  if (!heading || !speed || !tipX || !tipY) return std::nullopt;
  return platform::Shot{.heading = *heading, .speed = *speed, .tipX = *tipX, .tipY = *tipY};
}

platform::NetArgs StateCall::Encode() const {
  const match::MatchState& s = ruling.state;
  platform::NetArgs args;
  args.reserve(16);
  args.emplace_back(s.turn);
  args.emplace_back(s.ballInHand);
  // Only seat 1's group is sent; Decode hands it to GiveGroups for the same seat.
  args.emplace_back(static_cast<std::int32_t>(s.Group(1)));
  args.emplace_back(s.groupsGiven);
  args.emplace_back(s.groupsOpen);
  args.emplace_back(s.groupsSettled);
  args.emplace_back(Ruling::EncodePotted(s.potted));
  args.emplace_back(s.blackPotted);
  args.emplace_back(s.calledPocket);
  args.emplace_back(s.winner);
  args.emplace_back(static_cast<std::int32_t>(ruling.outcome));
  args.emplace_back(static_cast<std::int32_t>(s.foul));
  args.emplace_back(s.foulBy);
  args.emplace_back(static_cast<std::int32_t>(s.shotsJudged));
  args.emplace_back(clockSeconds);
  // A ruling without rest positions sends empty text, which Decode keeps apart from a list: the
  // call's rest then stays unset.
  args.emplace_back(rest ? RestPositions::Encode(*rest) : std::string());
  return args;
}

// Rebuilds a ruling in three stages: count and types, then the ranges of single values, then the
// plausibility of the whole. A failure at any stage gives nothing, so a caller never sees a
// half-filled call.
std::optional<StateCall> StateCall::Decode(const platform::NetArgs& args) {
  // The table lists this view and method, so the entry is found; removing that row would make the
  // next line read through null.
  const CallEntry* entry = MatchCalls::Find(MatchCalls::kManagerView, MatchCalls::kMatchState);
  if (args.size() != entry->types.size()) return std::nullopt;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // This check is what lets the lines below dereference Arg without testing for null.
    if (platform::TypeOf(args[i]) != entry->types[i]) return std::nullopt;
  }
  const std::int32_t group1 = *Arg<std::int32_t>(args, 2);
  const std::int32_t outcome = *Arg<std::int32_t>(args, 10);
  const std::int32_t foul = *Arg<std::int32_t>(args, 11);
  const std::int32_t shotsJudged = *Arg<std::int32_t>(args, 13);
  const float clock = *Arg<float>(args, 14);
  const auto potted = Ruling::DecodePotted(*Arg<std::string>(args, 6));
  const std::string& restText = *Arg<std::string>(args, 15);
  const auto rest = RestPositions::Decode(restText);
  // Enum values are checked as integers before they are cast. The upper bounds name particular
  // enumerators, so one added after Void or BlackWrongPocket would be refused until its bound is
  // moved. The shot count must not be negative because it becomes unsigned below.
  const bool ranges = (group1 == 0 || group1 == 1) && outcome >= 0 &&
                      outcome <= static_cast<std::int32_t>(Outcome::Void) && foul >= 0 &&
                      foul <= static_cast<std::int32_t>(match::Foul::BlackWrongPocket) && shotsJudged >= 0 &&
                      std::isfinite(clock) && clock >= 0.0f && clock <= kLongestClock;
  if (!ranges || !potted || !rest) return std::nullopt;
  StateCall call;
  match::MatchState& s = call.ruling.state;
  // The turn and the groups are given first and the plain fields written afterwards, so the
  // received values stand whatever the two calls set.
  s.GiveTurn(*Arg<std::int32_t>(args, 0), *Arg<bool>(args, 1));
  s.GiveGroups(1, static_cast<match::BallKind>(group1));
  s.groupsGiven = *Arg<bool>(args, 3);
  s.groupsOpen = *Arg<bool>(args, 4);
  s.groupsSettled = *Arg<bool>(args, 5);
  s.potted = *potted;
  s.blackPotted = *Arg<bool>(args, 7);
  s.calledPocket = *Arg<std::int32_t>(args, 8);
  s.winner = *Arg<std::int32_t>(args, 9);
  s.foul = static_cast<match::Foul>(foul);
  s.foulBy = *Arg<std::int32_t>(args, 12);
  s.shotsJudged = static_cast<std::uint32_t>(shotsJudged);
  call.ruling.outcome = static_cast<Outcome>(outcome);
  call.clockSeconds = clock;
  if (!restText.empty()) call.rest = *rest;
  // The seat that fouled is either none or one of the seats 1 and 2.
  const bool foulByOk = s.foulBy == match::MatchState::kNoSeat || s.foulBy == 1 || s.foulBy == 2;
  // Plausible needs the assembled state, so it can run only after all the fields are filled in.
  if (!call.ruling.Plausible() || !foulByOk) return std::nullopt;
  return call;
}

}  // namespace referee
