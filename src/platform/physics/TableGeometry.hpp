#pragma once
// The game's table, the seven-foot table league and bar eight-ball is played on, in world units (1 unit = 0.1905 m, a
// ball is 0.3 across). The table lies in the x-z plane with y up; its long axis runs along x, the head (break) end at
// -x. The cloth is at y = 0, so a resting ball's centre is at y = kBallRadius. Every table-bound value of the game
// comes from here.
#include <array>
#include <cmath>

namespace platform {

struct PocketPlace {
  int id = 0;
  double x = 0.0;  // hole centre
  double z = 0.0;
  double holeRadius = 0.0;
  bool corner = true;
};

struct TableSpot {
  double x = 0.0;
  double z = 0.0;
};

struct TableGeometry {
  static constexpr double kMetresPerUnit = 0.1905;
  static constexpr double kBallRadius = 0.15;
  static constexpr double kBallDiameter = 2.0 * kBallRadius;
  static constexpr float kBallScale = 0.3f;

  // Playing surface 78 x 39 in (1.981 m x 0.991 m), measured between the cushion noses.
  static constexpr double kHalfLength = 39.0 * 0.0254 / kMetresPerUnit;
  static constexpr double kHalfWidth = 19.5 * 0.0254 / kMetresPerUnit;
  static constexpr double kLeft = -kHalfLength;
  static constexpr double kRight = kHalfLength;
  static constexpr double kBottom = -kHalfWidth;
  static constexpr double kTop = kHalfWidth;

  // Where a ball's centre may be placed by hand: one radius inside the noses.
  static constexpr double kCentreMinX = kLeft + kBallRadius;
  static constexpr double kCentreMaxX = kRight - kBallRadius;
  static constexpr double kCentreMinZ = kBottom + kBallRadius;
  static constexpr double kCentreMaxZ = kTop - kBallRadius;

  // Spots on the long axis, a quarter of the length from each end.
  static constexpr double kHeadSpotX = -kHalfLength / 2.0;
  static constexpr double kFootSpotX = kHalfLength / 2.0;
  static constexpr double kSpotZ = 0.0;

  // Cushion nose 0.635 ball diameters above the cloth.
  static constexpr double kCushionNoseHeight = 0.635 * kBallDiameter;

  // Pocket mouths between the jaw tips (WPA: corner 4.5-4.625 in, side 5-5.125 in).
  static constexpr double kCornerMouth = 4.5625 * 0.0254 / kMetresPerUnit;
  static constexpr double kSideMouth = 5.0625 * 0.0254 / kMetresPerUnit;
  static constexpr double kJawRadius = 0.1;
  static constexpr double kCornerHoleRadius = 0.34;
  static constexpr double kSideHoleRadius = 0.36;
  // A corner hole sits this far outward along the diagonal from the corner of the nose lines; a side
  // hole this far behind the side rail's nose line.
  static constexpr double kCornerHoleSetBack = 0.05;
  static constexpr double kSideHoleSetBack = 0.15;

  static constexpr double kCornerOffset = kCornerHoleSetBack * 0.70710678118654752;

  // The game's one pocket numbering, which the physics, the scenes, the computer and the rules all
  // use; index = id - 1. By each pocket's outward push: 1 at +x+z, 2 at +x-z, 3 at -x-z, 4 at
  // -x+z, 5 the +z side pocket, 6 the -z side pocket.
  static constexpr std::array<PocketPlace, 6> kPockets{{
      {1, kRight + kCornerOffset, kTop + kCornerOffset, kCornerHoleRadius, true},
      {2, kRight + kCornerOffset, kBottom - kCornerOffset, kCornerHoleRadius, true},
      {3, kLeft - kCornerOffset, kBottom - kCornerOffset, kCornerHoleRadius, true},
      {4, kLeft - kCornerOffset, kTop + kCornerOffset, kCornerHoleRadius, true},
      {5, 0.0, kTop + kSideHoleSetBack, kSideHoleRadius, false},
      {6, 0.0, kBottom - kSideHoleSetBack, kSideHoleRadius, false},
  }};

  // A fallen ball comes to rest on the catcher's floor, inside the catcher volume below the table.
  static constexpr double kCatcherFloorY = -1.2;
  static constexpr double kCatcherCentreY = -0.9;
  static constexpr double kCatcherHeight = 0.8;
  // Pocket-mouth volumes sit just under the cloth inside each hole: only a dropping ball enters.
  static constexpr double kMouthVolumeCentreY = -0.25;
  static constexpr double kMouthVolumeHeight = 0.3;

  // The triangle rack: apex on the foot spot, five rows towards the foot rail, the balls a tiny gap
  // apart. Row by row, each row from -z to +z: index 4 is the middle of the third row, 10 and 14
  // the back corners.
  static constexpr double kRackGap = 0.0005;
  static std::array<TableSpot, 15> RackSpots() {
    std::array<TableSpot, 15> spots{};
    const double pitch = kBallDiameter + kRackGap;
    const double rowStep = pitch * std::sqrt(3.0) / 2.0;
    std::size_t next = 0;
    for (int row = 0; row < 5; ++row) {
      for (int k = 0; k <= row; ++k) {
        spots[next++] = {kFootSpotX + row * rowStep, kSpotZ + (k - 0.5 * row) * pitch};
      }
    }
    return spots;
  }
};

static_assert([] {
  for (std::size_t i = 0; i < TableGeometry::kPockets.size(); ++i) {
    if (TableGeometry::kPockets[i].id != static_cast<int>(i) + 1) return false;
  }
  return true;
}());

}  // namespace platform
