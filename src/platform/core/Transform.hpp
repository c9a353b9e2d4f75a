#pragma once
// Position, rotation and scale of an object, local to its parent; world values walk up the tree.
#include "platform/core/VecMath.hpp"

namespace platform {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Vec3 LocalPosition() const { return localPosition; }
  void SetLocalPosition(Vec3 p) { localPosition = p; }
  Quat LocalRotation() const { return localRotation; }
  void SetLocalRotation(Quat q) { localRotation = q; }
  Vec3 LocalScale() const { return localScale; }
  void SetLocalScale(Vec3 s) { localScale = s; }
  Vec3 LocalEulerAngles() const { return EulerDegreesFromQuat(localRotation); }
  void SetLocalEulerAngles(Vec3 degrees) { localRotation = QuatFromEulerDegrees(degrees); }

  Vec3 Position() const;
  void SetPosition(Vec3 world);
  Quat Rotation() const;
  void SetRotation(Quat world);
  Vec3 EulerAngles() const { return EulerDegreesFromQuat(Rotation()); }
  void SetEulerAngles(Vec3 degrees) { SetRotation(QuatFromEulerDegrees(degrees)); }
  // World scale as the product of the scales up the tree (no shear).
  Vec3 LossyScale() const;

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }
  Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
  Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }

  void Translate(Vec3 worldOffset) { SetPosition(Position() + worldOffset); }
  // Turns about the world axis through the object's own position.
  void RotateAround(Vec3 worldAxis, float degrees);

  GameObject& Owner() const { return owner; }
  Transform* Parent() const;

 private:
  GameObject& owner;
  Vec3 localPosition{0.0f};
  Quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 localScale{1.0f};
};

}  // namespace platform
