/*
 * Converts between local and world space by recursing through the parents. Only local values are
 * stored, so world getters walk up to the root and world setters convert back through the parent.
 */
#include "platform/core/Transform.hpp"

#include "platform/core/GameObject.hpp"

namespace platform {

Transform* Transform::Parent() const {
  GameObject* parent = owner.Parent();
  return parent ? &parent->GetTransform() : nullptr;
}

Vec3 Transform::Position() const {
  const Transform* parent = Parent();
  return parent ? parent->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vec3 world) {
  const Transform* parent = Parent();
  localPosition = parent ? parent->InverseTransformPoint(world) : world;
}

Quat Transform::Rotation() const {
  const Transform* parent = Parent();
  return parent ? parent->Rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quat world) {
  const Transform* parent = Parent();
  localRotation = parent ? glm::inverse(parent->Rotation()) * world : world;
}

Vec3 Transform::LossyScale() const {
  const Transform* parent = Parent();
  return parent ? parent->LossyScale() * localScale : localScale;
}

// Scales first, then rotates, then moves; InverseTransformPoint undoes these steps in the opposite
// order.
Vec3 Transform::TransformPoint(Vec3 local) const { return Position() + Rotation() * (LossyScale() * local); }

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  const Vec3 scale = LossyScale();
  const Vec3 unrotated = glm::inverse(Rotation()) * (world - Position());
  // A flattened axis cannot be undone, so a scale of 0 gives 0 there instead of infinity or NaN.
  return {scale.x != 0 ? unrotated.x / scale.x : 0.0f, scale.y != 0 ? unrotated.y / scale.y : 0.0f,
          scale.z != 0 ? unrotated.z / scale.z : 0.0f};
}

void Transform::RotateAround(Vec3 worldAxis, float degrees) {
  const Quat turn = glm::angleAxis(degrees * kDegToRad, SafeNormalize(worldAxis));
  // Multiplying on the left turns about the world axis; on the right it would be the object's own.
  SetRotation(turn * Rotation());
}

}  // namespace platform
