#pragma once
// Draws a closed circle with its object's line renderer, in the object's own x–y plane.
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/render/LineRenderer.hpp"

namespace shot {

class CircleLineRenderer : public platform::Component {
 public:
  int segments = 20;
  float xradius = 0.0f;
  float yradius = 0.0f;
  platform::Ref<platform::LineRenderer> lineRenderer;

  void Start() override;
};

}  // namespace shot
