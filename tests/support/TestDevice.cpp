/*
 * Steps a device through virtual time and saves its screen on request.
 */
#include "support/TestDevice.hpp"

#include <cmath>
#include <cstdlib>

namespace testing_support {

void RunFor(platform::App& app, double seconds, double frame) {
  // Rounds to the nearest whole frame: half a second at the default frame is 30 steps.
  const long frames = std::lround(seconds / frame);
  for (long i = 0; i < frames; ++i) app.Step(frame);
}

void ShowIfAsked(platform::App& app, const std::string& name) {
  if (const char* dir = std::getenv("BREAKSHOT_SHAPES_DIR"))
    app.GetRenderer().WriteScreenshot(app.GetScene(), std::string(dir) + "/" + name + ".png");
}

}  // namespace testing_support
