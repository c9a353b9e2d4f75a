#pragma once
// RollingScript is the return rail of both matches: when a ball drops into a pocket its small
// copy appears at the start of the rail. The first instance that wakes up is the one the pockets
// call.
#include <string_view>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace platform {
class App;
class GameObject;
}  // namespace platform

namespace match {

class RollingScript : public platform::Component {
 public:
  static constexpr float kCopyScale = 0.3f;

  // The rail copies, hidden at start; each bears the name of its table ball.
  std::vector<platform::Ref<platform::GameObject>> AllBalls;
  // The start of the rail.
  platform::Ref<platform::GameObject> Pos;

  // The registered instance of this device, or nullptr.
  static RollingScript* instance(platform::App& app);

  void Awake() override;
  void Start() override;
  // Shows every copy named `name` at the start of the rail (again, if it was already there).
  void SetBall_Position(std::string_view name);

 private:
  struct Registered {
    platform::Ref<RollingScript> instance;
  };
};

}  // namespace match
