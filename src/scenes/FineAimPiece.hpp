#pragma once
// The fine-aim strip at the right edge of a match screen, beside the spin button: a ribbed
// strip the player drags to turn the aim finely (shot::FineAimStrip). Both match scenes use it.
namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace scenes {

class FineAimPiece {
 public:
  static constexpr const char* kName = "Fine Aim";

  static platform::GameObject& Build(platform::Scene& scene, platform::GameObject& canvas);
};

}  // namespace scenes
