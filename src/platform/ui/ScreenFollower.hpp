#pragma once
// What ties the world and the interface together through the camera (a world object kept on a
// widget, a widget kept on the world): it places itself on the first frame it can, and again
// whenever the screen's size or safe area changes. The camera and the layout move only then, and
// the camera is brought up to the screen first, since it may not have drawn on this one yet.
#include <array>

#include "platform/core/Component.hpp"

namespace platform {

class Camera;
class RectTransform;

class ScreenFollower : public Component {
 public:
  void Start() final;
  void LateUpdate() final;

 protected:
  // The widget whose canvas lays out the screen it follows; null while there is none to follow.
  virtual RectTransform* Layout() const = 0;
  // Places it for the screen as it is now: the camera is up to date and the canvas laid out.
  virtual void Follow(const Camera& camera, RectTransform& layout) = 0;

 private:
  void FollowIfChanged();

  bool followed = false;
  std::array<float, 6> followedShape{};
};

}  // namespace platform
