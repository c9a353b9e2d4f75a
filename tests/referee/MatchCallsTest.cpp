/*
 * Checks how a ruling travels as a list of network arguments, and which version strings count as
 * older than the game's. One sample state is the base: it must come back unchanged from encoding
 * and decoding, and with a single argument spoilt it must be refused. The version test needs no
 * state and calls its function directly.
 */
#include <gtest/gtest.h>

#include <limits>

#include "referee/BallTable.hpp"
#include "referee/MatchCalls.hpp"

namespace {

using referee::MatchCalls;
using referee::StateCall;

// Builds the state through its own calls, as one consistent story: seat 1 fouls, so seat 2 has the
// turn with ball in hand.
StateCall Sample() {
  StateCall call;
  match::MatchState& s = call.ruling.state;
  s.GiveTurn(2, true);
  s.GiveGroups(1, match::BallKind::stripe);
  s.groupsGiven = s.groupsSettled = true;
  s.Pot(match::BallColor::red, match::BallKind::stripe);
  s.Pot(match::BallColor::blue, match::BallKind::solid);
  s.calledPocket = 4;
  s.JudgeShot(1, match::Foul::OtherGroup);
  call.clockSeconds = 30.0f;
  call.rest = referee::BallTable::Opening().Rest();
  return call;
}

TEST(StateCall, TravelsWholeAndFitsInOneMessage) {
  const StateCall sent = Sample();
  const platform::NetArgs args = sent.Encode();
  const auto got = StateCall::Decode(args);
  ASSERT_TRUE(got);
  const match::MatchState& s = got->ruling.state;
  EXPECT_EQ(s.turn, 2);
  EXPECT_TRUE(s.ballInHand);
  EXPECT_EQ(s.Group(1), match::BallKind::stripe);
  EXPECT_EQ(s.potted, sent.ruling.state.potted);
  EXPECT_EQ(s.calledPocket, 4);
  EXPECT_EQ(s.foul, match::Foul::OtherGroup);
  EXPECT_EQ(s.foulBy, 1);
  EXPECT_EQ(s.shotsJudged, 1u);
  EXPECT_EQ(got->clockSeconds, 30.0f);
  EXPECT_EQ(got->rest, sent.rest);
  // A rough size: 5 bytes for each value, plus the length of a string or 12 for anything else.
  std::size_t bytes = 0;
  for (const platform::NetValue& value : args) {
    bytes += 5 + (std::holds_alternative<std::string>(value) ? std::get<std::string>(value).size() : 12);
  }
  EXPECT_LT(bytes, platform::kMaxMessageBytes / 4);
}

TEST(StateCall, RefusesWhatNoRefereeSends) {
  // Encodes a new sample every time, so each case differs from a valid message in one argument
  // only.
  const auto with = [](std::size_t at, platform::NetValue value) {
    platform::NetArgs args = Sample().Encode();
    args[at] = std::move(value);
    return args;
  };
  const struct {
    const char* name;
    platform::NetArgs args;
  } cases[] = {
      {"a turn of seat 3", with(0, 3)},
      {"a group 2", with(2, 2)},
      {"a ball twice", with(6, std::string("aa"))},
      {"a pocket 7", with(8, 7)},
      {"a winner with no outcome", with(9, 1)},
      {"an outcome past the list", with(10, 9)},
      {"a foul past the list", with(11, 9)},
      {"a negative count", with(13, -1)},
      {"a clock past 30", with(14, 31.0f)},
      {"a clock not finite", with(14, std::numeric_limits<float>::infinity())},
      {"positions that do not read", with(15, std::string("zz"))},
      {"an argument of another type", with(1, 1)},
      {"an argument short",
       [] {
         // Every argument left is valid, so only the length can cause the refusal.
         platform::NetArgs args = Sample().Encode();
         args.pop_back();
         return args;
       }()},
  };
  for (const auto& c : cases) EXPECT_FALSE(StateCall::Decode(c.args)) << c.name;
}

TEST(MatchCalls, OnlyNumberedVersionsBelowTheTablesAreOlder) {
  EXPECT_TRUE(MatchCalls::Older("1.0"));
  EXPECT_TRUE(MatchCalls::Older("1.1"));
  EXPECT_TRUE(MatchCalls::Older("0.9"));
  EXPECT_FALSE(MatchCalls::Older(MatchCalls::kGameVersion));
  // Read as a decimal, 1.10 would equal 1.1, which is older; the parts count as whole numbers, so
  // 10 comes after 1.
  EXPECT_FALSE(MatchCalls::Older("1.10"));
  EXPECT_FALSE(MatchCalls::Older("2.0"));
  EXPECT_FALSE(MatchCalls::Older("test"));
  // An older number at the front is not enough: the whole string has to read as a version.
  EXPECT_FALSE(MatchCalls::Older("1.1x"));
}

}  // namespace
