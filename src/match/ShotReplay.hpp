#pragma once
// "Replay": plays the last shot again from its start, on a copy of the solver that played it
// (platform::ShotRerun: the same steps and the same writes from outside, so the replay is the
// shot, bit for bit), at normal speed or slowed, and then shows the table as it was. The match's
// own balls never move: while it runs they are hidden and a display copy of each ball shows the
// rerun; a full-screen cover takes every press but the replay's own buttons, so nothing reaches
// the launcher or the match's controls. Nothing is sent: online each device replays on its own.
// It stops by itself at the end of the shot, at "Back", or as soon as the match moves on (a real
// ball moves: a new shot has started) or the scene asks it to (`holdsOn`: the online shooter's
// clock running low). The match scenes offer it only between shots (`offered`).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "art/BallRenderer.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/physics/ShotRecording.hpp"

namespace platform {
class Rigidbody;
class Text;
class Scene;
}  // namespace platform

namespace match {

// Whether a replay shows on the device now, kept in its context so that every component may ask
// each frame without searching the scene.
struct ReplayShowing {
  bool on = false;
};

class ShotReplay : public platform::Component {
 public:
  static constexpr double kSlowSpeed = 0.25;
  // A replay ends here even if some ball still creeps (a shot rests within about 12 s).
  static constexpr double kLongestSeconds = 40.0;

  platform::Ref<platform::GameObject> button;  // scene: "Replay", shown while a replay is offered
  platform::Ref<platform::GameObject> cover;   // scene: the cover with the replay's own buttons
  platform::Ref<platform::Text> speedLabel;    // scene: "Slow" / "Normal"
  std::function<bool()> offered;               // scene: the balls are still and a shot was played
  std::function<bool()> holdsOn;               // scene: the replay may go on (empty: always)

  // A replay of this scene's match runs now.
  static bool Running(const platform::Scene& scene);
  bool Playing() const { return rerun != nullptr; }
  bool Slowed() const { return speed < 1.0; }
  // A shot is kept that can be played again.
  bool Available() const;

  void Play();
  // Slowed or at normal speed, from now on (also before it starts).
  void ToggleSpeed();
  void Stop();

  // Where the replay shows the ball of this body (Rigidbody::Serial) now; empty when it shows none.
  std::optional<platform::Vec3> ShownAt(std::uint64_t body) const;
  // Balls that fell in the replay, in the order they fell: their bodies' serials and pockets.
  struct Pot {
    std::uint64_t body = 0;
    int pocket = 0;
  };
  const std::vector<Pot>& Pots() const { return pots; }
  std::uint64_t StepsRun() const { return rerun ? rerun->Steps() : 0; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // How a ball of the shot looked as it started: potted balls may be gone from the scene since.
  struct Look {
    std::uint64_t body = 0;
    art::BallLook look;
    int sortingOrder = 0;
    platform::Vec3 scale{1.0f};
    platform::Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };
  struct Shown {
    std::uint64_t body = 0;
    platform::Ref<platform::GameObject> copy;
    int ball = -1;
  };

  void TakeLooks();
  void MakeCopies();
  void ShowStep();
  bool AtRest() const;
  bool TableMoved() const;
  void ShowRealBalls(bool shown);
  void TakePots();
  void SetShowing(bool on);

  std::vector<Look> looks;
  std::uint64_t looksOfShot = 0;
  // The device's shots recorded before this scene: those were another match's.
  std::uint64_t shotsBefore = 0;
  std::unique_ptr<platform::ShotRecording> recording;
  std::unique_ptr<platform::ShotRerun> rerun;
  std::vector<Shown> shown;
  std::vector<Pot> pots;
  double speed = 1.0;
  double pending = 0.0;
};

}  // namespace match
