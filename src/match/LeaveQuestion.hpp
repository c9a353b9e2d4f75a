#pragma once
// LEAVE and the back key in a match ask first: "Leave and lose your fee?" once the fee is taken,
// just "Leave?" before. The scene gives the question's panel (its confirm button leaves, its
// cancel button hides it), the question text and how to tell whether the fee is taken.
#include <functional>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"

namespace platform {
class Text;
}

namespace match {

class LeaveQuestion : public platform::Component {
 public:
  static constexpr const char* kWithFee = "Leave and lose your fee?";
  static constexpr const char* kWithoutFee = "Leave?";
  static constexpr const char* kBackKey = "escape";

  platform::Ref<platform::GameObject> panel;  // scene
  platform::Ref<platform::Text> question;     // scene
  std::function<bool()> feeTaken;             // scene

  void Ask();
  bool Asking() const { return panel && panel->ActiveSelf(); }

  // The back key asks; pressed again while asking, it takes the question back.
  void Update() override;
};

}  // namespace match
