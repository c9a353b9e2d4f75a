/*
 * Round-trips resting ball positions through their text form, then feeds Decode altered text,
 * which must come back as an empty optional. Empty text is the exception and decodes successfully.
 */
#include <gtest/gtest.h>

#include <limits>

#include "referee/RestPositions.hpp"

namespace {

using referee::BallRest;
using referee::RestPositions;

TEST(RestPositions, TravelBitForBit) {
  const std::vector<BallRest> balls = {{0, {1.0f / 3.0f, 0.15f, -2.5e-7f}},
                                       {14, {-0.0f, 0.15f, 3.25f}},
                                       {RestPositions::kCueBall, {-4.1f, 0.15f, 0.0f}}};
  const auto back = RestPositions::Decode(RestPositions::Encode(balls));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, balls);
  // Negative and positive zero compare equal as floats, so only the sign bit can show that it was
  // kept.
  EXPECT_TRUE(std::signbit((*back)[1].position.x)) << "even the sign of zero survives";
}

TEST(RestPositions, RefusesTextNoRefereeWrites) {
  const std::string one = RestPositions::Encode({{3, {1.0f, 0.0f, 1.0f}}});
  const std::string nan = RestPositions::Encode({{3, {std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f}}});
  const std::string badIndex = RestPositions::Encode({{16, {0.0f, 0.0f, 0.0f}}});
  // The first text names ball 3 twice, and the second is one character short.
  for (const std::string& text : {one + one, one.substr(1), nan, badIndex, std::string(one.size(), 'z')}) {
    EXPECT_FALSE(RestPositions::Decode(text)) << text;
  }
  EXPECT_TRUE(RestPositions::Decode(""));
}

}  // namespace
