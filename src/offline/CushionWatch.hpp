#pragma once
// For the autoplay's figures: remembers whether the ball it sits on has touched a cushion since
// the bot last cleared it (the break's "balls that reached a cushion").
#include "platform/core/Component.hpp"

namespace offline {

class CushionWatch : public platform::Component {
 public:
  bool reached = false;

  void OnCollisionEnter(const platform::Collision& collision) override;
};

}  // namespace offline
