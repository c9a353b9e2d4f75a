#pragma once
// The game's class-level values for one device (lobby descriptors, the offline fee, single
// instances). Each value is created on first use and lives as long as the device.
#include <map>
#include <memory>
#include <typeindex>

namespace platform {

class DeviceContext {
 public:
  template <class T>
  T& Get() {
    std::shared_ptr<void>& slot = values[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }

 private:
  std::map<std::type_index, std::shared_ptr<void>> values;
};

}  // namespace platform
