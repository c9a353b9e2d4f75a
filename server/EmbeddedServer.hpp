#pragma once
// The room service inside the game: started on 127.0.0.1 when no service is configured and none
// answers, it runs its own loop on a background thread; the game's client talks to it over the
// socket like to any other service, so nothing is shared between the threads.
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "platform/core/Log.hpp"
#include "platform/net/LocalService.hpp"
#include "platform/net/transport/NetLoop.hpp"
#include "server/RoomServer.hpp"

namespace server {

class EmbeddedServer final : public platform::LocalService {
 public:
  static std::unique_ptr<platform::LocalService> Start(std::uint16_t port, std::string& error);
  static platform::LocalServiceStarter Starter() { return &EmbeddedServer::Start; }

  EmbeddedServer();
  EmbeddedServer(const EmbeddedServer&) = delete;
  EmbeddedServer& operator=(const EmbeddedServer&) = delete;
  ~EmbeddedServer() override;

  std::uint16_t Port() const override { return port; }

 private:
  platform::Log log;
  platform::NetLoop loop;
  std::unique_ptr<RoomServer> server;
  std::uint16_t port = 0;
  std::thread thread;
};

}  // namespace server
