#pragma once
// A pool ball drawn as a sphere lit from above. The stripe band is painted on the ball's own
// surface, so it turns with the transform's 3D rotation as the ball rolls, and is edged in a dark
// line so a stripe reads as a stripe whatever its colour. The number sits on a disc that always
// faces the camera, large on the ball, so every ball can be told at rest and while it rolls.
// The diameter is the object's world scale along x.
#include <cstdint>
#include <vector>

#include "platform/render/Painter.hpp"
#include "platform/render/WorldDrawable.hpp"

namespace art {

struct BallLook {
  platform::Color color = platform::Color::White();
  bool striped = false;
  // 0: no number disc (the cue ball).
  int number = 0;

  // The standard look of a ball by the game's colour index (blue 0, brown 1, green 2, orange 3,
  // purple 4, red 5, yellow 6, white 7, black 8) and kind (solid 0, stripe 1).
  static BallLook Standard(int colorIndex, int kind);
  static platform::Color StandardColor(int colorIndex);
  // Colours that stay apart for colour-blind players and in poor light (the Okabe-Ito set).
  static platform::Color HighContrastColor(int colorIndex);
  // The look of the ball with this number (0: the cue ball), in standard or high-contrast colours.
  static BallLook ForNumber(int number, bool highContrast);
};

class BallRenderer : public platform::WorldDrawable {
 public:
  BallLook look;

  void DrawWorld(platform::WorldView& view) override;
  std::optional<platform::WorldPiece> Describe(const platform::WorldView& view) override;

 private:
  void MakeNumberMask(platform::WorldView& view);

  // The number as an alpha square, painted into the disc around the ball's local +y and -y poles.
  std::vector<std::uint8_t> numberMask;
  int maskNumber = -1;
};

}  // namespace art
