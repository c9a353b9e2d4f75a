#pragma once
// On the guide line's object ("Line"): keeps a thin box named "Line Collider" stretched along
// the line, so object balls notice the line passing through them (snap and warning). Presses on
// the box go on to the cloth under it.
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace platform {
class BoxCollider;
class LineRenderer;
}  // namespace platform

namespace shot {

class LineCollider : public platform::Component {
 public:
  static constexpr const char* kBoxName = "Line Collider";

  bool isTrigger = false;  // scene
  platform::Ref<platform::LineRenderer> line;
  platform::Ref<platform::BoxCollider> lineCollider;
  float lineWidth = 0.0f;

  void Start() override;
  void Update() override;

  static constexpr float kWidthFactor = 4.0f;
};

}  // namespace shot
