/*
 * Rewrites the countdown each frame while the local player waits, reading the timer that
 * PlayersOnline advances rather than keeping its own. The shown flag makes the clean-up run once,
 * when the waiting ends.
 */
#include "online/WaitingLine.hpp"

#include <algorithm>
#include <cmath>

#include "online/GameManager.hpp"
#include "online/PlayersOnline.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneWiring.hpp"
#include "platform/ui/Text.hpp"

namespace online {

std::string WaitingLine::Line(float secondsLeft) {
  // Rounds up, so 20 - 6.4 = 13.6 seconds reads 14 and 0 appears only when the time is up; a
  // negative rest is held at 0.
  return kWaiting + std::to_string(static_cast<int>(std::ceil(std::max(secondsLeft, 0.0f))));
}

void WaitingLine::Start() {
  if (auto* found = GetScene().FindObjectOfType<GameManager>()) manager = platform::RefTo(*found);
  if (auto* found = GetScene().FindObjectOfType<PlayersOnline>()) fallBack = platform::RefTo(*found);
  platform::SceneWiring::Expect(*this, static_cast<bool>(manager), "online::GameManager");
  platform::SceneWiring::Expect(*this, static_cast<bool>(fallBack), "online::PlayersOnline");
  platform::SceneWiring::Expect(*this, static_cast<bool>(text), "info text");
}

bool WaitingLine::Alone() const {
  // waitForPlayers drops when the check fires, which keeps this line from overwriting the
  // fall-back's notice.
  return manager && fallBack && !manager->started && manager->NameOf(manager->localNumber == 1 ? 2 : 1).empty() &&
         fallBack->waitForPlayers;
}

// Only its own line is taken away again: another message in the field stays.
void WaitingLine::Update() {
  if (!text) return;
  if (Alone()) {
    text->SetText(Line(fallBack->time - fallBack->currentTime));
    shown = true;
  } else if (shown) {
    if (text->GetText().starts_with(kWaiting)) text->SetText("");
    shown = false;
  }
}

}  // namespace online
