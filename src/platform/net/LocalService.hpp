#pragma once
// A room service running inside this process on a local port, so that two windows on one machine
// can play each other without a service configured. The server supplies the starter.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {

class LocalService {
 public:
  virtual ~LocalService() = default;
  virtual std::uint16_t Port() const = 0;
};

// Starts a service on 127.0.0.1:port, or returns nullptr and says why.
using LocalServiceStarter = std::function<std::unique_ptr<LocalService>(std::uint16_t port, std::string& error)>;

}  // namespace platform
