#pragma once
// A handle to an object or component that can tell when it is gone. Anything that can outlive a
// frame (routines, contact lists, network messages) holds one of these, never a raw pointer.
#include <memory>

#include "platform/core/Assert.hpp"

namespace platform {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  explicit Ref(std::weak_ptr<T> target) : target(std::move(target)) {}
  template <class U>
  Ref(const Ref<U>& other) : target(other.Weak()) {}

  // Null once the target has been destroyed (at the end of the frame that asked for it).
  T* Get() const {
    std::shared_ptr<T> alive = target.lock();
    return alive ? alive.get() : nullptr;
  }
  // Reaching through a handle is a promise that its target still lives; test it (`if (ref)`)
  // wherever it may have gone.
  T* operator->() const { return Alive(); }
  T& operator*() const { return *Alive(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsGone() const { return Get() == nullptr; }
  const std::weak_ptr<T>& Weak() const { return target; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  T* Alive() const {
    T* alive = Get();
    BS_ASSERT(alive != nullptr,
              "the Ref's object was destroyed (or never set); check the Ref before reaching through it");
    return alive;
  }

  std::weak_ptr<T> target;
};

}  // namespace platform
