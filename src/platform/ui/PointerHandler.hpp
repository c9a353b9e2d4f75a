#pragma once
// Marks a component that takes UI pointer notices for its object's subtree. A press bubbles from
// the graphic under the pointer up its parents to the first object that carries a PointerHandler
// (a button, a slider, an input field, a scroll view, or a game component that inherits this),
// or to the canvas when none does; every component of every object on that way hears
// OnPointerDown and later OnPointerUp, so a plain component on a parent of the graphic hears
// presses on its children. Drags go to the nearest object above the graphic whose handler takes
// drags, else along the same way as the press; when the drag handler is not where the press
// stopped (a scroll view around a button), the press is cancelled as the drag begins, so a swipe
// over a button never clicks it.
#include "platform/core/PointerEventData.hpp"

namespace platform {

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual bool TakesDrags() const { return false; }
  // Drags begin at the first move, not after a few pixels (sliders, joysticks).
  virtual bool DragsAtOnce() const { return false; }
  // The pointer went down inside this handler's subtree (a scroll view stops coasting).
  virtual void OnPotentialDrag(const PointerEventData&) {}
  virtual void OnBeginDrag(const PointerEventData&) {}
  virtual void OnEndDrag(const PointerEventData&) {}
  // A press taken away by a drag elsewhere: forget it without acting on it.
  virtual void CancelPress() {}
};

}  // namespace platform
