#pragma once
// The first-match guide's box on a match screen (shot::FirstMatchGuide): a bright note with one
// line of words, moved beside the control each hint names. Both match scenes use it; build it
// after the pocket-call buttons and before the popups, so the popups cover it.
namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace scenes {

class GuidePiece {
 public:
  static constexpr const char* kName = "Hint";

  static platform::GameObject& Build(platform::Scene& scene, platform::GameObject& canvas);
};

}  // namespace scenes
