#pragma once
// A pool ball drawn as a sphere lit from above. The stripe band and the number disc are painted
// on the ball's own surface, so they turn with the transform's 3D rotation as the ball rolls.
// The diameter is the object's world scale along x.
#include <cstdint>
#include <vector>

#include "platform/render/Painter.hpp"
#include "platform/render/WorldDrawable.hpp"

namespace platform {

struct BallLook {
  Color color = Color::White();
  bool striped = false;
  // 0: no number disc (the cue ball).
  int number = 0;

  // The standard look of a ball by the game's colour index (blue 0, brown 1, green 2, orange 3,
  // purple 4, red 5, yellow 6, white 7, black 8) and kind (solid 0, stripe 1).
  static BallLook Standard(int colorIndex, int kind);
  static Color StandardColor(int colorIndex);
};

class BallRenderer : public WorldDrawable {
 public:
  BallLook look;

  void DrawWorld(WorldView& view) override;

 private:
  void MakeNumberMask(WorldView& view);

  // The number as an alpha square, painted into the disc around the ball's local +y and -y poles.
  std::vector<std::uint8_t> numberMask;
  int maskNumber = -1;
};

}  // namespace platform
