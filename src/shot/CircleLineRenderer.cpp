/*
 * Lays out the line's points once, at Start; later changes to the segments or the radius do not
 * reach the line.
 */
#include "shot/CircleLineRenderer.hpp"

#include <cmath>
#include <string>

#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"

namespace shot {

void CircleLineRenderer::Start() {
  platform::LineRenderer* line = GetObject().GetComponent<platform::LineRenderer>();
  if (!line) {
    GetLog().Warning("CircleLineRenderer on " + GetObject().Name() + " has no line renderer");
    return;
  }
  lineRenderer = platform::RefTo(*line);
  // A circle needs at least one step round; fewer would divide the turn by zero.
  if (segments < 1) {
    GetLog().Warning("CircleLineRenderer on " + GetObject().Name() + " has " + std::to_string(segments) +
                     " segments; the line is left as it was");
    return;
  }
  // One point more than there are steps: the last one falls on the first again after the full turn
  // and closes the circle. 20 segments give 21 points, 18 degrees apart.
  line->SetPositionCount(segments + 1);
  line->useWorldSpace = false;
  // Overwrites any yradius set beforehand, which keeps the shape a circle and not an ellipse.
  yradius = xradius;
  float angle = 20.0f;
  for (int i = 0; i <= segments; ++i) {
    const float radians = angle * platform::kDegToRad;
    line->SetPosition(i, {std::sin(radians) * xradius, std::cos(radians) * yradius, 0.0f});
    angle += 360.0f / static_cast<float>(segments);
  }
}

}  // namespace shot
