#pragma once
// The root of a widget tree, drawn over the world by the renderer. It is laid out in canvas
// units: the reference resolution scaled to the screen (matching width, height or a blend), so a
// layout made for 1280x720 fills any window. Higher sort orders draw later and take the pointer
// first. A Canvas's object needs a RectTransform (the builder adds one); the canvas sizes it.
#include "platform/core/Component.hpp"
#include "platform/render/Painter.hpp"
#include "platform/ui/Affine2.hpp"

namespace platform {

class GameObject;
class Graphic;
class RectTransform;

class Canvas : public Component, public ScreenLayer {
 public:
  Vec2 referenceResolution{1280.0f, 720.0f};
  // Expand: the whole reference resolution fits the safe area, and a screen of another shape
  // gives the extra room to the longer side (phones 19.5:9 and 20:9 get more width, tablets more
  // height), so nothing is cut off or letterboxed. Otherwise matchWidthOrHeight: 0 matches the
  // screen's width, 1 its height; between them a blend in log space.
  bool expand = true;
  float matchWidthOrHeight = 0.5f;
  int sortOrder = 0;

  void Awake() override;
  int LayerOrder() const override { return sortOrder; }
  void DrawScreen(Painter& painter) override;

  // Canvas units to screen pixels for the screen the pointer and the renderer use.
  float ScaleFactor() const;
  Vec2 CanvasSize() const;
  Affine2 CanvasToScreen() const;
  // The topmost graphic under a screen point that takes the pointer (raycast target), or null.
  Graphic* Raycast(Vec2 screen);
  // Lays out grids and sizes the root rectangle; the router and the drawing call it first.
  void PrepareLayout();

 private:
  // The safe area's size, and where it begins on the screen.
  Vec2 ScreenSize() const;
  Vec2 SafeOrigin() const;
};

}  // namespace platform
