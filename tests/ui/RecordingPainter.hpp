/*
 * Stands in for a real painter by turning drawing requests into DrawCall records, kept in the
 * order they arrive, with no pixels produced. The shape, picture and text overrides go through
 * Add, which stamps the current clip depth on the record. Pushing and popping clips moves that
 * depth, so a record tells how many clips were open when it was drawn.
 */
#pragma once
// A painter that keeps what widgets asked it to draw, so tests can read the calls back.
#include <string>
#include <vector>

#include "platform/render/Painter.hpp"

namespace ui_tests {

enum class DrawKind { Rect, RoundedRect, Picture, Text, Line, Other };

// The overrides fill this by position as well as by name, so the order of the fields matters:
// kind, rect, color, fill, degrees.
struct DrawCall {
  DrawKind kind = DrawKind::Other;
  platform::Rect rect;
  platform::Color color;
  platform::ImageFill fill;
  float degrees = 0.0f;
  std::string text;
  platform::TextStyle style;
  int clipDepth = 0;
};

class RecordingPainter : public platform::Painter {
 public:
  explicit RecordingPainter(platform::Vec2 size = {1280, 720}) : size(size) {}

  std::vector<DrawCall> calls;
  // A history of pushed clips, not a stack: PopClip lowers the depth but leaves the rect here.
  std::vector<platform::Rect> clips;

  platform::Vec2 Size() const override { return size; }
  void FillRect(platform::Rect rect, platform::Color color) override { Add({DrawKind::Rect, rect, color}); }
  void FillRoundedRect(platform::Rect rect, float, platform::Color color) override {
    Add({DrawKind::RoundedRect, rect, color});
  }
  void StrokeRoundedRect(platform::Rect rect, float, float, platform::Color color) override {
    Add({DrawKind::Other, rect, color});
  }
  void FillCircle(platform::Vec2, float, platform::Color color) override { Add({DrawKind::Other, {}, color}); }
  void StrokeCircle(platform::Vec2, float, float, platform::Color color) override { Add({DrawKind::Other, {}, color}); }
  void Line(platform::Vec2 from, platform::Vec2 to, float, platform::Color color) override {
    // The rect holds the start point and a signed offset: (10, 20) to (4, 50) is stored as 10, 20,
    // -6, 30.
    Add({DrawKind::Line, {from.x, from.y, to.x - from.x, to.y - from.y}, color});
  }
  void FillPolygon(std::span<const platform::Vec2>, platform::Color color) override {
    Add({DrawKind::Other, {}, color});
  }
  void DrawPicture(const platform::Picture&, platform::Rect target, platform::Color tint,
                   const platform::ImageFill& fill, float degrees) override {
    Add({DrawKind::Picture, target, tint, fill, degrees});
  }
  void DrawText(std::string_view utf8, platform::Rect box, const platform::TextStyle& style) override {
    Add({.kind = DrawKind::Text, .rect = box, .color = style.color, .text = std::string(utf8), .style = style});
  }
  // Every character half the font size wide.
  platform::Vec2 MeasureText(std::string_view utf8, const platform::TextStyle& style) override {
    return {static_cast<float>(utf8.size()) * style.size * 0.5f, style.size};
  }
  void PushClip(platform::Rect rect) override {
    clips.push_back(rect);
    ++depth;
  }
  void PopClip() override { --depth; }

  int Depth() const { return depth; }
  // Returns the first exact match, or null. The pointer goes into calls, so a later draw can
  // invalidate it.
  const DrawCall* FindText(std::string_view text) const {
    for (const DrawCall& call : calls) {
      if (call.kind == DrawKind::Text && call.text == text) return &call;
    }
    return nullptr;
  }

 private:
  void Add(DrawCall call) {
    call.clipDepth = depth;
    calls.push_back(std::move(call));
  }
  platform::Vec2 size;
  int depth = 0;
};

}  // namespace ui_tests
