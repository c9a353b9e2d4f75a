#pragma once
// Keeps a shadow under its ball: 0.2 below the centre, 0.04 towards -z, and up to 0.04 along x
// away from the table's centre, as if lit from above the middle of the table.
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"

namespace shot {

class FakeShadowController : public platform::Component {
 public:
  // The template the shadow is made from, by name.
  std::string shadowTemplate = "Ball Shadow";
  // The table object; its position is the table's centre.
  platform::Ref<platform::GameObject> table;
  platform::Ref<platform::GameObject> shadow;

  void Start() override;
  void Update() override;
  // A pocketed ball takes its shadow with it.
  void OnDestroy() override;
};

}  // namespace shot
