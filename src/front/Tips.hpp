#pragma once
// A random tip in the text field on this object, chosen when the scene starts.
#include <string>
#include <vector>

#include "platform/core/Component.hpp"

namespace front {

class Tips : public platform::Component {
 public:
  void Start() override { ChooseRandomTip(); }
  void ChooseRandomTip();

  std::vector<std::string> tips{
      "Winning a match you earn double the room fee. If you pay 100 to play, you will earn 200.",
      "You can buy new cues at the Cue Shop with the coins you earn by playing matches.",
      "Spin the Wheel of Fortune to earn free coins.",
  };
};

}  // namespace front
