#pragma once
// A widget's rectangle inside its parent's: anchors (fractions of the parent rectangle, (0,0)
// bottom left, (1,1) top right), a pivot (fraction of its own rectangle), a size delta (the size
// beyond what the anchors span) and an anchored position (the pivot's offset from the anchor
// point). Units are canvas units with y up, as in a layout tool; the canvas maps them to screen
// pixels. The object's Transform holds the local position (the pivot relative to the parent's
// pivot), its z turn and its scale; both views stay in step, so game code may move a widget by
// either. A widget without a parent rectangle lies in the whole screen at scale 1.
#include "platform/core/Component.hpp"
#include "platform/core/VecMath.hpp"
#include "platform/render/Painter.hpp"
#include "platform/ui/Affine2.hpp"

namespace platform {

class Canvas;

enum class RectAxis { Horizontal, Vertical };

// A widget's placement on screen: the unturned box (centred where the widget's centre lands) and
// the turn, clockwise on screen.
struct ScreenBox {
  Rect rect;
  float degrees = 0.0f;
};

class RectTransform : public Component {
 public:
  Vec2 AnchorMin() const { return anchorMin; }
  Vec2 AnchorMax() const { return anchorMax; }
  Vec2 Pivot() const { return pivot; }
  Vec2 SizeDelta() const { return sizeDelta; }
  Vec2 AnchoredPosition() const;
  void SetAnchorMin(Vec2 value);
  void SetAnchorMax(Vec2 value);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 value);
  void SetSizeDelta(Vec2 value);
  void SetAnchoredPosition(Vec2 value);
  // Sets the size along one axis whatever the anchors span.
  void SetSizeWithCurrentAnchors(RectAxis axis, float size);

  // The rectangle in local space: x, y of its bottom-left corner relative to the pivot.
  Rect LocalRect() const;
  Vec2 Size() const;

  // Local space to screen pixels (y down), through every parent rectangle and the canvas.
  Affine2 LocalToScreen() const;
  // A screen point in local space (relative to the pivot, y up).
  Vec2 ScreenToLocal(Vec2 screen) const;
  bool ContainsScreenPoint(Vec2 screen) const;
  ScreenBox ScreenPlacement() const;
  // The axis-aligned screen rectangle around the (possibly turned) widget.
  Rect ScreenBounds() const;

  // The canvas this widget belongs to, or nullptr.
  Canvas* RootCanvas() const;
  RectTransform* ParentRect() const;

 private:
  // Where the anchor point lies relative to the parent's pivot.
  Vec2 AnchorReference() const;
  // Takes a local position written through the Transform into the anchored position, and writes
  // the anchored position back into the Transform.
  void SyncFromTransform() const;
  void WriteTransform() const;
  Affine2 LocalToParent() const;

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100.0f, 100.0f};
  mutable Vec2 anchoredPosition{0.0f, 0.0f};
  mutable Vec2 writtenLocal{0.0f, 0.0f};
  mutable Vec2 writtenReference{0.0f, 0.0f};
};

}  // namespace platform
