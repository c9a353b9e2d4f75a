#pragma once
// The shared part of buttons, sliders and input fields: the interactable flag and the looks
// (normal, pressed, disabled) given to the target graphic as a tint. A widget that is not
// interactable still takes the pointer (it blocks the world behind it) but does nothing.
#include "platform/core/Component.hpp"
#include "platform/render/Painter.hpp"
#include "platform/ui/PointerHandler.hpp"

namespace platform {

class Graphic;
class RectTransform;

struct ColorBlock {
  Color normal = Color::White();
  Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component, public PointerHandler {
 public:
  ColorBlock colors;
  // The graphic that shows the looks; when unset, the graphic on this object.
  Ref<Graphic> targetGraphic;

  bool Interactable() const { return interactable; }
  void SetInteractable(bool on);
  bool IsPressed() const { return pressed; }
  RectTransform* GetRect() const;

  void Start() override { ApplyLook(); }
  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  void CancelPress() override;

 protected:
  Graphic* TargetGraphic() const;
  void ApplyLook();

 private:
  bool interactable = true;
  bool pressed = false;
};

}  // namespace platform
