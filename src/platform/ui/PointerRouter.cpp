/*
 * Sends a frame's pointer events to widgets or, when no widget is hit, to the world object under
 * the pointer, then reports hovering. Press picks the target and stores it: pressChain and
 * dragChain for a widget, worldPressObject for the world. Move and Release act on what was stored
 * and don't look for a target again, so a press keeps its listeners wherever the pointer goes.
 * Release empties all three, which leaves nothing behind for the next press.
 */
#include "platform/ui/PointerRouter.hpp"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/PointerHandler.hpp"

namespace platform {

namespace {
// Height the pointer's ray starts from: above anything on the table.
constexpr float kRayHeight = 1000.0f;

// Calls `hear` on every live, enabled component of the object, on a copy of the list so a
// component may add or remove others while it hears the notice.
template <class Hear>
void Notify(GameObject* object, Hear&& hear) {
  if (!object) return;
  // The shared pointers in the copy also keep a component alive until the loop ends, even if an
  // earlier listener removes it.
  const std::vector<std::shared_ptr<Component>> listeners = object->Components();
  for (const std::shared_ptr<Component>& c : listeners) {
    // Tested just before each call, so a component that an earlier listener disabled is passed
    // over.
    if (c->IsActiveAndEnabled()) hear(*c);
  }
}

template <class Hear>
void NotifyHandlers(GameObject* object, Hear&& hear) {
  Notify(object, [&](Component& c) {
    if (auto* handler = dynamic_cast<PointerHandler*>(&c)) hear(*handler);
  });
}

// A disabled handler doesn't count, so a press bubbles past it to the next one up.
template <class Wanted>
bool HasHandler(const GameObject& object, Wanted&& wanted) {
  for (const std::shared_ptr<Component>& c : object.Components()) {
    auto* handler = dynamic_cast<PointerHandler*>(c.get());
    if (handler && c->IsActiveAndEnabled() && wanted(*handler)) return true;
  }
  return false;
}

bool AnyHandler(const PointerHandler&) { return true; }
bool TakesDrags(const PointerHandler& h) { return h.TakesDrags(); }
bool DragsAtOnce(const PointerHandler& h) { return h.DragsAtOnce(); }

bool IsCanvas(const GameObject& object) { return object.GetComponent<Canvas>() != nullptr; }

// The objects from the pressed graphic up to the first handler, or up to the canvas.
std::vector<Ref<GameObject>> PressChain(GameObject& hit) {
  // The object that stops the climb is part of the chain: a label on a button gives label, button,
  // and nothing above the button hears the press.
  std::vector<Ref<GameObject>> chain;
  for (GameObject* o = &hit; o; o = o->Parent()) {
    chain.push_back(o->Handle());
    if (HasHandler(*o, AnyHandler) || IsCanvas(*o)) break;
  }
  return chain;
}

// The pressed object itself is tested first, and a canvas is tested for a handler before it ends
// the climb.
GameObject* DragHandlerAbove(GameObject& hit) {
  for (GameObject* o = &hit; o; o = o->Parent()) {
    if (HasHandler(*o, TakesDrags)) return o;
    if (IsCanvas(*o)) break;
  }
  return nullptr;
}

// Walks a copy of the chain, so the loop stays valid even if a listener's work changes the
// router's own chain.
template <class Hear>
void NotifyChain(const std::vector<Ref<GameObject>>& chain, Hear&& hear) {
  for (const Ref<GameObject>& link : std::vector(chain)) Notify(link.Get(), hear);
}

template <class Hear>
void NotifyChainHandlers(const std::vector<Ref<GameObject>>& chain, Hear&& hear) {
  for (const Ref<GameObject>& link : std::vector(chain)) NotifyHandlers(link.Get(), hear);
}
}  // namespace

void PointerRouter::Route() {
  // Comes before the events, so a field hidden since the last frame ends its edit before a new
  // press is delivered.
  EndHiddenEdit();
  for (const PointerEvent& event : input.PointerEvents()) {
    switch (event.phase) {
      case PointerPhase::Down:
        Press(event.position);
        break;
      case PointerPhase::Move:
        Move(event.position);
        break;
      case PointerPhase::Up:
        Release(event.position);
        break;
    }
  }
  // Comes last, so hovering reflects whatever the presses and releases of this frame changed.
  Hover();
}

void PointerRouter::SetFocusedField(InputField& field) {
  InputField* previous = focusedField.Get();
  focusedField = RefTo(field);
  // The new field is stored before the old one ends, and nothing is written afterwards, so if
  // ending the edit leads to another call here, that later choice stands. Focusing the same field
  // again doesn't end its edit.
  if (previous && previous != &field) previous->EndEdit();
}

void PointerRouter::EndHiddenEdit() {
  InputField* field = focusedField.Get();
  // focusedField isn't cleared when an edit ends, so IsFocused tells whether there is still one to
  // end.
  if (field && field->IsFocused() && !field->IsActiveAndEnabled()) field->EndEdit();
}

GameObject* PointerRouter::WidgetAt(Vec2 screen) const {
  std::vector<Canvas*> canvases = scene.FindObjectsOfType<Canvas>();
  // The last made of equal order draws last, so it is hit first.
  std::reverse(canvases.begin(), canvases.end());
  // The sort must be stable to keep the reversed order among equals: canvases made as A (order 0),
  // B (1), C (0) are tried as B, C, A.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder > b->sortOrder; });
  for (Canvas* canvas : canvases) {
    if (Graphic* hit = canvas->Raycast(screen)) return &hit->GetObject();
  }
  return nullptr;
}

GameObject* PointerRouter::WorldObjectAt(Vec2 screen) const {
  const Camera* camera = Camera::Main(scene);
  if (!camera) return nullptr;
  const Vec3 ground = camera->ScreenToWorld(screen);
  if (!IsFinite(ground)) return nullptr;
  // Only x and z of the camera's point are used; the ray falls straight down there and reports
  // what it hits.
  const Vec3 origin{ground.x, kRayHeight, ground.z};
  const std::optional<RaycastHit> hit = physics.Raycast(origin, {0.0f, -1.0f, 0.0f});
  return hit ? hit->object.Get() : nullptr;
}

// Reads the stored press position and delta, so callers update those before asking for the event.
PointerEventData PointerRouter::EventAt(Vec2 screen) const {
  return {.position = screen, .pressPosition = pressPosition, .delta = lastDelta};
}

void PointerRouter::Press(Vec2 screen) {
  // Setting both makes the first move's delta count from the press.
  pressPosition = lastPosition = screen;
  lastDelta = Vec2(0.0f);
  dragging = false;
  GameObject* hit = WidgetAt(screen);
  if (!hit) {
    worldPressObject = nullptr;
    GameObject* target = WorldObjectAt(screen);
    // The handle is taken before the notice, since a listener may destroy the object.
    if (target) worldPressObject = target->Handle();
    Notify(target, [](Component& c) { c.OnMouseDown(); });
    return;
  }
  pressChain = PressChain(*hit);
  GameObject* dragHandler = DragHandlerAbove(*hit);
  // Without a handler that takes drags, the press chain doubles as the drag chain, so plain
  // components on it still hear OnDrag.
  dragChain = dragHandler ? Chain{dragHandler->Handle()} : pressChain;
  const PointerEventData data = EventAt(screen);
  // Drag handlers hear of the press before the pressed widget does.
  NotifyChainHandlers(dragChain, [&](PointerHandler& h) { h.OnPotentialDrag(data); });
  NotifyChain(pressChain, [&](Component& c) { c.OnPointerDown(data); });
}

void PointerRouter::Move(Vec2 screen) {
  lastDelta = screen - lastPosition;
  lastPosition = screen;
  // Empty when no widget was pressed; the position above is still recorded to keep the next delta
  // right.
  if (dragChain.empty()) return;
  if (!dragging) {
    const bool atOnce = std::any_of(dragChain.begin(), dragChain.end(),
                                    [](const Ref<GameObject>& link) { return link && HasHandler(*link, DragsAtOnce); });
    // Measured straight from the press, not along the path: from (100, 100) to (106, 108) is
    // exactly 10 pixels and begins the drag.
    if (glm::length(screen - pressPosition) < kDragThreshold && !atOnce) return;
    BeginDrag();
  }
  // The move that begins the drag is also delivered as its first OnDrag.
  const PointerEventData data = EventAt(screen);
  NotifyChain(dragChain, [&](Component& c) { c.OnDrag(data); });
}

void PointerRouter::BeginDrag() {
  dragging = true;
  const PointerEventData data = EventAt(lastPosition);
  // True when the object that stopped the press also takes the drag, as with a slider pressed on
  // its knob: the chains differ, but the press must live on.
  const bool pressEndsAtHandler = !pressChain.empty() && dragChain.size() == 1 && dragChain[0] == pressChain.back();
  if (!pressChain.empty() && dragChain != pressChain && !pressEndsAtHandler) {
    // The drag belongs to a handler above the press (a scroll view): the press ends unclicked.
    NotifyChainHandlers(pressChain, [](PointerHandler& h) { h.CancelPress(); });
    // Sent after CancelPress, so handlers have already forgotten the press when the pointer-up
    // arrives.
    NotifyChain(pressChain, [&](Component& c) { c.OnPointerUp(data); });
    // Emptied so that Release doesn't send a second OnPointerUp.
    pressChain.clear();
  }
  NotifyChainHandlers(dragChain, [&](PointerHandler& h) { h.OnBeginDrag(data); });
}

void PointerRouter::Release(Vec2 screen) {
  lastDelta = screen - lastPosition;
  lastPosition = screen;
  const PointerEventData data = EventAt(screen);
  NotifyChain(pressChain, [&](Component& c) { c.OnPointerUp(data); });
  // A press that never became a drag gets no OnEndDrag, matching the OnBeginDrag it never had.
  if (dragging) NotifyChainHandlers(dragChain, [&](PointerHandler& h) { h.OnEndDrag(data); });
  pressChain.clear();
  dragChain.clear();
  dragging = false;
  Notify(worldPressObject.Get(), [](Component& c) { c.OnMouseUp(); });
  worldPressObject = nullptr;
}

void PointerRouter::Hover() {
  // Until the pointer's place is known, overWidget keeps its last value and nothing is hovered.
  if (!input.PointerKnown()) return;
  overWidget = WidgetAt(input.MousePosition()) != nullptr;
  if (overWidget) return;
  Notify(WorldObjectAt(input.MousePosition()), [](Component& c) { c.OnMouseOver(); });
}

}  // namespace platform
