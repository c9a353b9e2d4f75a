#pragma once
// Delivers one frame's pointer events (in the order they came) to the widgets and the world.
// Widgets first: a press over a raycast-target graphic of any canvas (highest sort order first,
// then the last drawn) goes to that widget (see PointerHandler for which objects hear it) and
// never reaches the world. Otherwise the press is cast from the main camera into the physics
// world, and the components of the object hit hear OnMouseDown; that object hears OnMouseUp at
// the release, wherever it happens. Every frame the object under the pointer hears OnMouseOver,
// unless a widget covers the pointer. The device runs Route() once a frame, before the scene.
#include <vector>

#include "platform/core/PointerEventData.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/VecMath.hpp"

namespace platform {

class Canvas;
class GameObject;
class Input;
class InputField;
class PhysicsWorld;
class PointerHandler;
class Scene;

class PointerRouter {
 public:
  // Pixels the pointer moves before a press becomes a drag (sliders drag at once).
  static constexpr float kDragThreshold = 10.0f;

  PointerRouter(Input& input, Scene& scene, PhysicsWorld& physics) : input(input), scene(scene), physics(physics) {}
  PointerRouter(const PointerRouter&) = delete;
  PointerRouter& operator=(const PointerRouter&) = delete;

  void Route();
  // The object of the topmost widget graphic under a screen point, or nullptr.
  GameObject* WidgetAt(Vec2 screen) const;
  // The world object under a screen point (through the main camera), or nullptr.
  GameObject* WorldObjectAt(Vec2 screen) const;
  bool PointerOverWidget() const { return overWidget; }
  // The text field being edited: one at a time; hiding it ends its edit.
  void SetFocusedField(InputField& field);

 private:
  void Press(Vec2 screen);
  void Move(Vec2 screen);
  void Release(Vec2 screen);
  void Hover();
  void BeginDrag();
  void EndHiddenEdit();
  PointerEventData EventAt(Vec2 screen) const;

  using Chain = std::vector<Ref<GameObject>>;
  Input& input;
  Scene& scene;
  PhysicsWorld& physics;
  // From the graphic pressed up to the handler that ends the bubbling; empty once released.
  Chain pressChain;
  // The drag handler above the press, or the press chain itself.
  Chain dragChain;
  Ref<GameObject> worldPressObject;
  Ref<InputField> focusedField;
  bool dragging = false;
  bool overWidget = false;
  Vec2 pressPosition{0.0f};
  Vec2 lastPosition{0.0f};
  Vec2 lastDelta{0.0f};
};

}  // namespace platform
