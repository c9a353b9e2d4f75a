#pragma once
// The shot clock on a player's panel: a ring round the avatar that drains as the seconds go,
// gold until the last ten seconds and red through them, with a tick at each of those seconds;
// when it runs out the turn banner says "Time's up" until the ruling hands the turn on. It only
// draws the time the match gives it; what happens when the time is up is the match's rule.
#include <functional>
#include <optional>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/render/Painter.hpp"

namespace platform {
class Image;
}  // namespace platform

namespace match {

class ShotClockRing : public platform::Component {
 public:
  static constexpr float kHurrySeconds = 10.0f;
  // Stopped with this little left, the clock ran out (the shot it fires stops it at once).
  static constexpr float kRanOutSeconds = 0.1f;
  static constexpr platform::Color kCalm{1.0f, 0.82f, 0.22f, 1.0f};
  static constexpr platform::Color kHurry{0.95f, 0.15f, 0.12f, 1.0f};

  platform::Ref<platform::Image> ring;                // scene: a radially filled picture
  std::function<std::optional<float>()> secondsLeft;  // scene: the panel's player's clock while it runs
  float fullSeconds = 30.0f;                          // scene

  // How many ticks the ring has sounded (each of the last ten seconds, once).
  int Ticks() const { return ticks; }

  void Update() override;

 private:
  void Tick(float left);
  void TellTimeUp();

  std::optional<float> lastLeft;
  std::optional<int> lastWholeSecond;
  bool toldTimeUp = false;
  int ticks = 0;
};

}  // namespace match
