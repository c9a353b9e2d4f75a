#include "match/ShotClockRing.hpp"

#include <algorithm>
#include <cmath>

#include "match/TurnDisplay.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/ui/Image.hpp"

namespace match {

void ShotClockRing::Update() {
  const std::optional<float> left = secondsLeft ? secondsLeft() : std::nullopt;
  if (ring) ring->SetEnabled(left.has_value());
  if (!left) {
    // A clock that stops on its last moments ran out: the shot it fired stops it.
    if (lastLeft && *lastLeft <= kRanOutSeconds) TellTimeUp();
    lastLeft.reset();
    lastWholeSecond.reset();
    toldTimeUp = false;
    return;
  }
  lastLeft = left;
  if (ring) {
    ring->SetFillAmount(std::clamp(*left / fullSeconds, 0.0f, 1.0f));
    ring->color = *left <= kHurrySeconds ? kHurry : kCalm;
  }
  Tick(*left);
  if (*left <= 0.0f) TellTimeUp();
}

// One tick as each of the last ten seconds begins: 10, 9, ... 1.
void ShotClockRing::Tick(float left) {
  const int whole = static_cast<int>(std::ceil(left));
  const bool newSecond = lastWholeSecond != whole;
  lastWholeSecond = whole;
  if (!newSecond || left > kHurrySeconds || left <= 0.0f) return;
  ++ticks;
  if (auto* sound = GetObject().GetComponent<platform::AudioSource>()) sound->Play();
}

void ShotClockRing::TellTimeUp() {
  if (toldTimeUp) return;
  toldTimeUp = true;
  if (TurnDisplay* display = GetScene().FindObjectOfType<TurnDisplay>()) display->ShowTimeUp();
}

}  // namespace match
