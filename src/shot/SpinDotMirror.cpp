/*
 * Places this dot at the source's local x and z times `scale`, keeping its own height.
 */
#include "shot/SpinDotMirror.hpp"

namespace shot {

void SpinDotMirror::LateUpdate() {
  if (!source) return;
  const platform::Vec3 chosen = source->GetTransform().LocalPosition();
  const platform::Vec3 own = GetTransform().LocalPosition();
  GetTransform().SetLocalPosition({chosen.x * scale, own.y, chosen.z * scale});
}

}  // namespace shot
