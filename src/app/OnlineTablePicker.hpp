#pragma once
// Online autoplay in the table choice (or the main menu, or the login screen): after a short
// pause it picks the session's table, as a press on that table's button does, or goes on from the
// menu to the table choice. Without a connection it goes to the login screen, which connects, as
// a player whose connection was lost does.
#include "platform/core/Component.hpp"

namespace app {

class OnlineTablePicker : public platform::Component {
 public:
  static constexpr double kPauseSeconds = 0.5;

  void Start() override;

 private:
  platform::Routine Pick();
  void PlayTable();
};

}  // namespace app
