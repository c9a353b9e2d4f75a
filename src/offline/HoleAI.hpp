#pragma once
// Offline match against the computer: a pocket mouth. A ball dropping in shows its copy on the
// return rail; the black is judged by the rules once the table is still (PlayerAI). Each pocket
// carries the button that calls it.
//
// `velocity` is the pocket's outward push. It is kept but not given to the ball: the billiards
// solver already drops a ball straight through the hole, and a velocity written to a ball in
// mid-fall makes the solver take it for a ball in the air above the cloth, so it bounces back
// up at cloth height for ever and the table is never still.
#include <cstdint>
#include <string>

#include "match/BoardLink.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/VecMath.hpp"
#include "platform/render/Painter.hpp"

namespace platform {
class Button;
class Collider;
}  // namespace platform

namespace offline {

class BallAI;

class HoleAI : public platform::Component {
 public:
  std::int32_t id = 1;                           // scene: 1 to 6
  platform::Ref<platform::Button> chooseButton;  // scene
  platform::Vec3 velocity{0.0f};

  // The outward push of each pocket, by id.
  static platform::Vec3 PushFor(std::int32_t pocketId);

  void ActivateSelection();
  void DeactivateSelection();
  void Choose();
  // This pocket is the called one.
  bool IsDeclared() const;

  void Start() override;
  void OnTriggerEnter(platform::Collider& other) override;

 private:
  // The button as the scene made it, put back whenever the call is offered again.
  std::string offeredLabel;
  platform::Color offeredColor{1.0f, 1.0f, 1.0f, 1.0f};

  match::BoardLink board;
};

}  // namespace offline
