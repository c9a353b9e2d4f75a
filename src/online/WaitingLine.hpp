#pragma once
// Online match: while this player sits alone at the table, the info text says so and counts the
// seconds to the fall-back check ("Waiting for an opponent… 14"); it says nothing once an
// opponent is seated or the fall-back has spoken.
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace platform {
class Text;
}

namespace online {

class GameManager;
class PlayersOnline;

class WaitingLine : public platform::Component {
 public:
  static constexpr const char* kWaiting = "Waiting for an opponent\u2026 ";

  platform::Ref<platform::Text> text;  // scene: the info text

  // The line for `secondsLeft` to the check.
  static std::string Line(float secondsLeft);

  void Start() override;
  void Update() override;

 private:
  bool Alone() const;

  platform::Ref<GameManager> manager;
  platform::Ref<PlayersOnline> fallBack;
  bool shown = false;
};

}  // namespace online
