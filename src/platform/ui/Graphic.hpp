#pragma once
// Something a widget draws: the base of Image and Text. Its colour is multiplied by the tint
// that a button or slider gives its target graphic (the pressed and disabled looks).
#include "platform/core/Component.hpp"
#include "platform/render/Painter.hpp"

namespace platform {

class RectTransform;

class Graphic : public Component {
 public:
  Color color = Color::White();
  // Takes the pointer: a press on it lands on this widget and not on the world behind it.
  bool raycastTarget = true;

  // The colour drawn this frame: colour times tint.
  Color DrawnColor() const;
  void SetTint(Color value) { tint = value; }
  Color Tint() const { return tint; }

  RectTransform* GetRect() const;
  // Draws in screen pixels; `canvasScale` converts canvas units (font sizes, radii) to pixels.
  virtual void Draw(Painter& painter, float canvasScale) = 0;
  virtual bool HitTest(Vec2 screen) const;

 private:
  Color tint = Color::White();
};

}  // namespace platform
