#pragma once
// The look of the pool table, built as drawing objects under the table object: wooden rails with
// diamonds, the cloth, darker cushions, and pockets with leathers. Sizes come from the table's
// geometry, so what is drawn is what the balls play on.
#include "platform/render/Material.hpp"

namespace platform {
class GameObject;
class PictureLibrary;
class MeshRenderer;
}  // namespace platform

namespace art {

struct ClothMaterials {
  platform::MaterialRef blue, green, red, orange;
  static ClothMaterials Make();
};

class TableDressing {
 public:
  static constexpr float kCushionWidth = 0.32f;
  static constexpr float kRailWidth = 0.64f;

  // Adds the drawing children to `table`; the cloth's renderer (object "Cloth") is returned so the
  // match can swap its material.
  static platform::MeshRenderer& Dress(platform::GameObject& table, platform::PictureLibrary& pictures,
                                       const platform::MaterialRef& cloth);
};

}  // namespace art
