/*
 * Draws a widget's picture or flat colour, choosing the painter call by whether a picture, a fill
 * or a turn is involved.
 */
#include "platform/ui/Image.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.hpp"
#include "platform/ui/RectTransform.hpp"

namespace platform {

namespace {
// Stands in for a missing picture when the painter must cut or turn a flat colour.
const Picture& WhitePicture() {
  static const Picture white = std::make_shared<const Bitmap>(Bitmap{1, 1, {255, 255, 255, 255}});
  return white;
}

Rect FitInside(Rect box, const Bitmap& bitmap) {
  if (bitmap.width <= 0 || bitmap.height <= 0 || box.width <= 0.0f || box.height <= 0.0f) return box;
  const float aspect = static_cast<float>(bitmap.width) / static_cast<float>(bitmap.height);
  Vec2 size{box.width, box.width / aspect};
  // Full width is tried first, then full height if that is too tall: a square picture in a 200x100
  // box goes from 200x200 to 100x100 and is centred.
  if (size.y > box.height) size = {box.height * aspect, box.height};
  const Vec2 centre = box.Center();
  return {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}
}  // namespace

void Image::SetFillAmount(float amount) {
  if (!std::isfinite(amount)) {
    GetLog().Warning("Image: non-finite fill amount refused");
    return;
  }
  fill.amount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetFill(ImageFill value) {
  const float amount = value.amount;
  // The old amount is kept while the other settings change, so that a non-finite new amount is
  // refused by SetFillAmount without being stored.
  value.amount = fill.amount;
  fill = value;
  SetFillAmount(amount);
}

void Image::Draw(Painter& painter, float canvasScale) {
  const RectTransform* rect = GetRect();
  const Color drawn = DrawnColor();
  if (!rect || drawn.a <= 0.0f || (fill.filled && fill.amount <= 0.0f)) return;
  ScreenBox box = rect->ScreenPlacement();
  if (box.rect.width <= 0.0f || box.rect.height <= 0.0f) return;
  // The flat calls below take neither a fill nor an angle, so a filled or turned flat colour goes
  // through DrawPicture with the white pixel.
  if (picture || fill.filled || box.degrees != 0.0f) {
    const Picture& shown = picture ? picture : WhitePicture();
    if (preserveAspect && picture) box.rect = FitInside(box.rect, *picture);
    painter.DrawPicture(shown, box.rect, drawn, fill, box.degrees);
  } else if (cornerRadius > 0.0f) {
    painter.FillRoundedRect(box.rect, cornerRadius * canvasScale, drawn);
  } else {
    painter.FillRect(box.rect, drawn);
  }
}

}  // namespace platform
