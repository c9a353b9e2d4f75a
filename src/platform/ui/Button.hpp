#pragma once
// A button: a press and a release over it run onClick, when it is interactable.
#include "platform/ui/Selectable.hpp"
#include "platform/ui/UiEvent.hpp"

namespace platform {

class Button : public Selectable {
 public:
  UiEvent<> onClick;

  // A click from code (bots, tests, keyboard): runs onClick when interactable and shown.
  void Click();
  void OnPointerUp(const PointerEventData& data) override;
};

}  // namespace platform
