#pragma once
// The screen over the table for the few seconds between the end of a match and the return to
// the table choice: who won and the prize. Hidden until the match shows it.
#include <string_view>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"

namespace platform {
class Text;
}

namespace match {

class WinnerScreen : public platform::Component {
 public:
  platform::Ref<platform::GameObject> panel;  // scene
  platform::Ref<platform::Text> title;        // scene
  platform::Ref<platform::Text> prize;        // scene

  void Show(std::string_view winnerTitle, std::string_view prizeLine);
  bool Shown() const { return panel && panel->ActiveSelf(); }

  void Start() override;
};

}  // namespace match
