#pragma once
// A painter that keeps the screen layers' drawing calls instead of drawing them: each call is
// listed with the frame pixels it may touch and a fingerprint of its parameters (see
// FrameDamage), and can be played onto the raster later, only where the frame is drawn again.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/FrameDamage.hpp"
#include "platform/render/Painter.hpp"

namespace platform {

class Raster;

class PaintRecorder : public Painter {
 public:
  explicit PaintRecorder(Raster& raster) : raster(raster) {}

  // Forgets the calls kept, keeping the last ones' pictures alive until the next Begin, so no
  // picture's address can be taken by a new one while the two frames are compared.
  void Begin();
  const std::vector<DrawnPiece>& Pieces() const { return pieces; }
  // Plays every call that may touch `area` onto the raster, with the clips they were made in.
  void Replay(PixelRect area);

  Vec2 Size() const override;
  void FillRect(Rect rect, Color color) override;
  void FillRoundedRect(Rect rect, float radius, Color color) override;
  void StrokeRoundedRect(Rect rect, float radius, float width, Color color) override;
  void FillCircle(Vec2 center, float radius, Color color) override;
  void StrokeCircle(Vec2 center, float radius, float width, Color color) override;
  void Line(Vec2 from, Vec2 to, float width, Color color) override;
  void FillPolygon(std::span<const Vec2> points, Color color) override;
  void DrawPicture(const Picture& picture, Rect target, Color tint, const ImageFill& fill = {},
                   float degrees = 0.0f) override;
  void DrawText(std::string_view utf8, Rect box, const TextStyle& style) override;
  Vec2 MeasureText(std::string_view utf8, const TextStyle& style) override;
  void PushClip(Rect rect) override;
  void PopClip() override;

 private:
  enum class Kind {
    FillRect,
    FillRoundedRect,
    StrokeRoundedRect,
    FillCircle,
    StrokeCircle,
    Line,
    FillPolygon,
    Picture,
    Text,
    PushClip,
    PopClip
  };
  struct Call {
    Kind kind = Kind::FillRect;
    Rect rect;
    Vec2 point{0.0f};
    float radius = 0.0f;
    float width = 0.0f;
    Color color;
    std::vector<Vec2> points;
    Picture picture;
    ImageFill fill;
    float degrees = 0.0f;
    std::string text;
    TextStyle style;
    // Its entry in `pieces`; none for the clips.
    std::size_t piece = 0;
  };
  // Lists a drawing call reaching over `low`..`high` (canvas units) with its fingerprint.
  Call& Keep(Kind kind, Vec2 low, Vec2 high, std::uint64_t key);
  Call& Keep(Kind kind, PixelRect area, std::uint64_t key);
  void Play(const Call& call);

  Raster& raster;
  std::vector<Call> calls;
  std::vector<Call> lastCalls;
  std::vector<DrawnPiece> pieces;
  std::vector<PixelRect> clips;
};

}  // namespace platform
