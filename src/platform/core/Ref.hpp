#pragma once
// A handle to an object or component that can tell when it is gone. Anything that can outlive a
// frame (routines, contact lists, network messages) holds one of these, never a raw pointer.
#include <memory>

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
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsGone() const { return Get() == nullptr; }
  const std::weak_ptr<T>& Weak() const { return target; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  std::weak_ptr<T> target;
};

}  // namespace platform
