/*
 * Turns seconds into the nearest whole number of frames and steps the app through them.
 */
#include "support/TestDevice.hpp"

#include <cmath>

namespace testing_support {

void RunFor(platform::App& app, double seconds, double frame) {
  const long frames = std::lround(seconds / frame);
  for (long i = 0; i < frames; ++i) app.Step(frame);
}

}  // namespace testing_support
