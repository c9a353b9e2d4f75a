#pragma once
// A piece of behaviour on an object. The framework calls the hooks below in a fixed order:
// Awake when the object is first active, Start before its first Update, Update every frame,
// due routines, LateUpdate, and OnDestroy when the object or component is destroyed.
#include <functional>
#include <memory>

#include "platform/core/PointerEventData.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"

namespace platform {

class App;
class Collider;
class Collider2D;
class GameObject;
class Log;
class Scene;
class Transform;
struct Collision;
struct DeviceServices;

class Component : public std::enable_shared_from_this<Component> {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject& GetObject() const { return *owner; }
  Transform& GetTransform() const;
  Scene& GetScene() const;
  App& GetApp() const;
  // What the engine's own components use of the device (the game's layers use GetApp).
  const DeviceServices& Services() const;
  Log& GetLog() const;
  float DeltaTime() const;

  bool Enabled() const { return enabled; }
  void SetEnabled(bool on) { enabled = on; }
  bool IsActiveAndEnabled() const;
  bool IsDestroyed() const { return destroyed; }

  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDestroy() {}

  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnTriggerEnter2D(Collider2D&) {}

  // The pointer pressed, released or rests over this object's collider.
  virtual void OnMouseDown() {}
  virtual void OnMouseUp() {}
  virtual void OnMouseOver() {}
  // UI pointer notices, delivered to the topmost widget under the pointer.
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}

  // Runs the routine at once up to its first wait; it ends with this component.
  void StartRoutine(Routine routine);
  void StopAllRoutines();
  void Invoke(double delaySeconds, std::function<void()> call);
  void InvokeRepeating(double delaySeconds, double intervalSeconds, std::function<void()> call);

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* owner = nullptr;
  bool enabled = true;
  bool awoken = false;
  bool started = false;
  bool destroyed = false;
};

// A handle to any component, typed as the component's own class.
template <class T>
Ref<T> RefTo(T& component) {
  return Ref<T>(std::static_pointer_cast<T>(component.shared_from_this()));
}

}  // namespace platform
