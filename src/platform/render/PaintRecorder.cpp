/*
 * Records a frame's painting as a list of calls and later plays chosen ones onto the raster. Begin
 * starts a frame; each drawing method then stores its parameters in a Call and, through Keep, adds
 * a piece holding the pixels it may touch and its fingerprint. Clip changes are stored as calls
 * without a piece, while the clip stack kept during recording narrows the pieces made under it.
 * Replay walks the calls in their recorded order, using the pieces to skip those outside the given
 * area.
 */
#include "platform/render/PaintRecorder.hpp"

#include <cmath>

#include "platform/render/DrawKey.hpp"
#include "platform/render/Raster.hpp"

namespace platform {

namespace {
constexpr float kPi = 3.14159265358979f;
// Pictures drawn upright may reach a few pixels past their box (see Raster::DrawUpright).
constexpr float kMarginPixels = 4.0f;

// The kind number goes in first, so a plain and a rounded rectangle with the same box and colour
// get different keys. A new kind of drawing needs a number of its own.
DrawKey KeyOf(int kind, Rect rect, Color color) {
  DrawKey key;
  key.Add(kind).Add(rect).Add(color);
  return key;
}

// A style field left out here could change without the text being seen as changed, so whatever
// affects the look of text has to be added.
void AddStyle(DrawKey& key, const TextStyle& style) {
  key.Add(style.size).Add(style.color).Add(static_cast<int>(style.align)).Add(static_cast<int>(style.verticalAlign));
  key.Add(style.wrap).Add(style.bold).Add(style.outline).Add(style.shadow).Add(style.fit);
}
}  // namespace

// The pieces are cleared as well, so a caller comparing two frames must have taken its own copy of
// the old ones before this. Clearing the clips keeps an unmatched push from reaching into the next
// frame.
void PaintRecorder::Begin() {
  std::swap(calls, lastCalls);
  calls.clear();
  pieces.clear();
  clips.clear();
}

Vec2 PaintRecorder::Size() const { return raster.Size(); }

PaintRecorder::Call& PaintRecorder::Keep(Kind kind, Vec2 low, Vec2 high, std::uint64_t key) {
  // The bounds are in canvas units, so the pixel margin is divided by the scale: at 2 pixels per
  // unit, 4 pixels are 2 units.
  const Vec2 margin(kMarginPixels / raster.PixelScale());
  return Keep(kind, raster.PixelBounds(low - margin, high + margin), key);
}

PaintRecorder::Call& PaintRecorder::Keep(Kind kind, PixelRect area, std::uint64_t key) {
  // The clip decides what a call leaves, so it is part of the call.
  DrawKey withClip;
  withClip.Add(key);
  if (!clips.empty()) {
    // Only the part inside the clip can change the frame, so the piece is cut down to it.
    area = area.Intersect(clips.back());
    withClip.Add(clips.back().x0).Add(clips.back().y0).Add(clips.back().x1).Add(clips.back().y1);
  }
  pieces.push_back({area, withClip.Value()});
  // The reference returned is good only until the next call is added, so callers fill it in
  // straight away.
  Call& call = calls.emplace_back();
  call.kind = kind;
  call.piece = pieces.size() - 1;
  return call;
}

void PaintRecorder::FillRect(Rect rect, Color color) {
  Call& call = Keep(Kind::FillRect, {rect.x, rect.y}, {rect.x + rect.width, rect.y + rect.height},
                    KeyOf(0, rect, color).Value());
  call.rect = rect;
  call.color = color;
}

void PaintRecorder::FillRoundedRect(Rect rect, float radius, Color color) {
  Call& call = Keep(Kind::FillRoundedRect, {rect.x, rect.y}, {rect.x + rect.width, rect.y + rect.height},
                    KeyOf(1, rect, color).Add(radius).Value());
  call.rect = rect;
  call.radius = radius;
  call.color = color;
}

void PaintRecorder::StrokeRoundedRect(Rect rect, float radius, float width, Color color) {
  // Half the stroke lies outside the edge, and one more unit is allowed around it: a width of 4
  // reaches 3 units out.
  const Vec2 reach(width * 0.5f + 1.0f);
  Call& call = Keep(Kind::StrokeRoundedRect, Vec2(rect.x, rect.y) - reach,
                    Vec2(rect.x + rect.width, rect.y + rect.height) + reach,
                    KeyOf(2, rect, color).Add(radius).Add(width).Value());
  call.rect = rect;
  call.radius = radius;
  call.width = width;
  call.color = color;
}

void PaintRecorder::FillCircle(Vec2 center, float radius, Color color) {
  Call& call = Keep(Kind::FillCircle, center - Vec2(radius), center + Vec2(radius),
                    KeyOf(3, {}, color).Add(center).Add(radius).Value());
  call.point = center;
  call.radius = radius;
  call.color = color;
}

void PaintRecorder::StrokeCircle(Vec2 center, float radius, float width, Color color) {
  const Vec2 reach(radius + width * 0.5f + 1.0f);
  Call& call = Keep(Kind::StrokeCircle, center - reach, center + reach,
                    KeyOf(4, {}, color).Add(center).Add(radius).Add(width).Value());
  call.point = center;
  call.radius = radius;
  call.width = width;
  call.color = color;
}

void PaintRecorder::Line(Vec2 from, Vec2 to, float width, Color color) {
  const Vec2 reach(width * 0.5f + 1.0f);
  // The ends may come in any order, so the box takes the smaller and larger coordinate on each
  // axis separately.
  Call& call = Keep(Kind::Line, glm::min(from, to) - reach, glm::max(from, to) + reach,
                    KeyOf(5, {}, color).Add(from).Add(to).Add(width).Value());
  call.point = from;
  // The far end is kept in the rectangle's x and y, where Play reads it back.
  call.rect = {to.x, to.y, 0.0f, 0.0f};
  call.width = width;
  call.color = color;
}

void PaintRecorder::FillPolygon(std::span<const Vec2> points, Color color) {
  // Nothing is recorded for an empty polygon, and front() below needs at least one point.
  if (points.empty()) return;
  DrawKey key = KeyOf(6, {}, color);
  Vec2 low = points.front(), high = points.front();
  for (Vec2 p : points) {
    key.Add(p);
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  Call& call = Keep(Kind::FillPolygon, low, high, key.Value());
  // The span only borrows the caller's points, so they are copied to last until Replay.
  call.points.assign(points.begin(), points.end());
  call.color = color;
}

void PaintRecorder::DrawPicture(const Picture& picture, Rect target, Color tint, const ImageFill& fill, float degrees) {
  // The turned box, as Raster::DrawPicture turns it.
  const float radians = degrees * (kPi / 180.0f);
  const Vec2 axisU = Vec2(std::cos(radians), std::sin(radians)) * target.width;
  const Vec2 axisV = Vec2(-std::sin(radians), std::cos(radians)) * target.height;
  // Half the upright box around the turned one, plus a unit. A 100 by 40 target turned by 90
  // degrees has axes (0, 100) and (-40, 0), so it reaches 21 across and 51 down from its centre.
  const Vec2 reach = 0.5f * (glm::abs(axisU) + glm::abs(axisV)) + Vec2(1.0f);
  DrawKey key = KeyOf(7, target, tint);
  // The picture counts by its address, not its pixels, which is why the last frame's pictures must
  // stay alive during the comparison.
  key.Add(picture.get()).Add(fill.filled).Add(static_cast<int>(fill.method)).Add(fill.amount).Add(fill.origin);
  key.Add(fill.clockwise).Add(degrees);
  Call& call = Keep(Kind::Picture, target.Center() - reach, target.Center() + reach, key.Value());
  call.picture = picture;
  call.rect = target;
  call.color = tint;
  call.fill = fill;
  call.degrees = degrees;
}

void PaintRecorder::DrawText(std::string_view utf8, Rect box, const TextStyle& style) {
  DrawKey key = KeyOf(8, box, {});
  AddStyle(key, style);
  key.Add(utf8);
  // The raster gives the text's bounds directly in frame pixels, so this takes the other Keep,
  // which adds no margin.
  Call& call = Keep(Kind::Text, raster.TextBounds(utf8, box, style), key.Value());
  call.text = utf8;
  call.rect = box;
  call.style = style;
}

Vec2 PaintRecorder::MeasureText(std::string_view utf8, const TextStyle& style) {
  return raster.MeasureText(utf8, style);
}

void PaintRecorder::PushClip(Rect rect) {
  // As the raster cuts it.
  const float scale = raster.PixelScale();
  // Rounded outwards so that partly covered pixels count as inside: at 1.5 pixels per unit, x from
  // 1 to 4 becomes pixels 1 to 6.
  PixelRect box{static_cast<int>(std::floor(rect.x * scale)), static_cast<int>(std::floor(rect.y * scale)),
                static_cast<int>(std::ceil((rect.x + rect.width) * scale)),
                static_cast<int>(std::ceil((rect.y + rect.height) * scale))};
  const PixelRect frame{0, 0, raster.Frame().width, raster.Frame().height};
  // Each clip is cut by the one around it, the outermost by the frame, so nesting can only shrink
  // the area.
  clips.push_back(box.Intersect(clips.empty() ? frame : clips.back()));
  Call& call = calls.emplace_back();
  call.kind = Kind::PushClip;
  call.rect = rect;
}

void PaintRecorder::PopClip() {
  if (!clips.empty()) clips.pop_back();
  calls.emplace_back().kind = Kind::PopClip;
}

// The area only selects calls; a call that meets it is played whole, not cut to it. The list is
// left as it was, so this can run once for each damaged area.
void PaintRecorder::Replay(PixelRect area) {
  for (const Call& call : calls) {
    // Clips are played even when no drawing under them is, so that pushes and pops stay paired and
    // each drawing finds the clip it was recorded in.
    if (call.kind == Kind::PushClip) {
      raster.PushClip(call.rect);
    } else if (call.kind == Kind::PopClip) {
      raster.PopClip();
    } else if (pieces[call.piece].area.Meets(area)) {
      Play(call);
    }
  }
}

void PaintRecorder::Play(const Call& call) {
  switch (call.kind) {
    case Kind::FillRect:
      raster.FillRect(call.rect, call.color);
      return;
    case Kind::FillRoundedRect:
      raster.FillRoundedRect(call.rect, call.radius, call.color);
      return;
    case Kind::StrokeRoundedRect:
      raster.StrokeRoundedRect(call.rect, call.radius, call.width, call.color);
      return;
    case Kind::FillCircle:
      raster.FillCircle(call.point, call.radius, call.color);
      return;
    case Kind::StrokeCircle:
      raster.StrokeCircle(call.point, call.radius, call.width, call.color);
      return;
    case Kind::Line:
      raster.Line(call.point, {call.rect.x, call.rect.y}, call.width, call.color);
      return;
    case Kind::FillPolygon:
      raster.FillPolygon(call.points, call.color);
      return;
    case Kind::Picture:
      raster.DrawPicture(call.picture, call.rect, call.color, call.fill, call.degrees);
      return;
    case Kind::Text:
      raster.DrawText(call.text, call.rect, call.style);
      return;
    // Replay handles the clips itself, as they have no piece to test against the area.
    case Kind::PushClip:
    case Kind::PopClip:
      return;
  }
}

}  // namespace platform
