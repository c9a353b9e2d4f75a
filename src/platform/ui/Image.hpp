#pragma once
// A picture (or a flat colour when it has none) stretched over the widget's rectangle, with an
// optional fill: horizontal, vertical or radial, showing `amount` 0..1 of it.
#include "platform/ui/Graphic.hpp"

namespace platform {

class Image : public Graphic {
 public:
  Picture picture;
  // Rounds the corners of a flat colour (a panel, a bar); canvas units.
  float cornerRadius = 0.0f;
  // Keeps the picture's shape inside the rectangle instead of stretching it.
  bool preserveAspect = false;

  void SetFillAmount(float amount);
  float FillAmount() const { return fill.amount; }
  void SetFill(ImageFill value);
  const ImageFill& Fill() const { return fill; }

  void Draw(Painter& painter, float canvasScale) override;

 private:
  ImageFill fill;
};

}  // namespace platform
