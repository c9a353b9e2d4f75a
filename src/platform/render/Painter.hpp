#pragma once
// Screen-space drawing in canvas pixels (origin top left, y down). The renderer implements it for
// the window and for the headless memory back end; UI widgets draw through it.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/VecMath.hpp"

namespace platform {

struct Color {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
  Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

// An RGBA picture made in code (straight alpha, 8 bits a channel, row-major, top row first).
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};
using Picture = std::shared_ptr<const Bitmap>;

enum class FillMethod { Horizontal, Vertical, Radial360 };

// The part of a picture shown: amount 0..1 of it, from the origin (0: left / bottom / top for
// radial), growing clockwise for radial fills.
struct ImageFill {
  bool filled = false;
  FillMethod method = FillMethod::Horizontal;
  float amount = 1.0f;
  int origin = 0;
  bool clockwise = true;
};

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextStyle {
  float size = 24.0f;
  Color color = Color::White();
  HorizontalAlign align = HorizontalAlign::Left;
  VerticalAlign verticalAlign = VerticalAlign::Middle;
  bool wrap = false;
  bool bold = false;
  // A dark outline keeps text legible on busy backgrounds and on pictures.
  bool outline = false;
  bool shadow = false;
  // A text longer than its box is set smaller until it fits (see TextLayout), not cut or spilled.
  bool fit = false;
};

class Painter {
 public:
  virtual ~Painter() = default;
  virtual Vec2 Size() const = 0;
  virtual void FillRect(Rect rect, Color color) = 0;
  virtual void FillRoundedRect(Rect rect, float radius, Color color) = 0;
  virtual void StrokeRoundedRect(Rect rect, float radius, float width, Color color) = 0;
  virtual void FillCircle(Vec2 center, float radius, Color color) = 0;
  virtual void StrokeCircle(Vec2 center, float radius, float width, Color color) = 0;
  virtual void Line(Vec2 from, Vec2 to, float width, Color color) = 0;
  virtual void FillPolygon(std::span<const Vec2> points, Color color) = 0;
  // The picture stretched over `target`, multiplied by `tint`, turned by `degrees` about its centre.
  // Positive degrees turn clockwise on screen.
  virtual void DrawPicture(const Picture& picture, Rect target, Color tint, const ImageFill& fill = {},
                           float degrees = 0.0f) = 0;
  virtual void DrawText(std::string_view utf8, Rect box, const TextStyle& style) = 0;
  virtual Vec2 MeasureText(std::string_view utf8, const TextStyle& style) = 0;
  // Nothing outside the clip is drawn; clips nest.
  virtual void PushClip(Rect rect) = 0;
  virtual void PopClip() = 0;
};

// Something a component draws on top of the world, in screen space (a UI canvas). The renderer
// finds every active one and draws them by ascending order.
class ScreenLayer {
 public:
  virtual ~ScreenLayer() = default;
  virtual int LayerOrder() const = 0;
  virtual void DrawScreen(Painter& painter) = 0;
};

}  // namespace platform
