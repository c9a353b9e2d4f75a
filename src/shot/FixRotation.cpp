/*
 * Saves the rotation once in Awake and writes it back at each LateUpdate, undoing whatever turned
 * the object in between.
 */
#include "shot/FixRotation.hpp"

#include "platform/core/Transform.hpp"

namespace shot {

void FixRotation::Awake() { rotation = GetTransform().Rotation(); }

void FixRotation::LateUpdate() { GetTransform().SetRotation(rotation); }

}  // namespace shot
