#pragma once
// "Show hints" in the settings: brings back every first-match hint the player has done, for the
// next match. Its label says when there is nothing to bring back ("Hints will show").
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace platform {
class Text;
}

namespace front {

class ShowHints : public platform::Component {
 public:
  static constexpr const char* kLabel = "Show hints";
  static constexpr const char* kPendingLabel = "Hints will show";

  platform::Ref<platform::Text> label;  // scene: the button's label

  void Press();
  void Update() override;
};

}  // namespace front
