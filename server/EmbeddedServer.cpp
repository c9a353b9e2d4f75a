#include "server/EmbeddedServer.hpp"

namespace server {

EmbeddedServer::EmbeddedServer() = default;

EmbeddedServer::~EmbeddedServer() {
  loop.Stop();
  if (thread.joinable()) thread.join();
}

std::unique_ptr<platform::LocalService> EmbeddedServer::Start(std::uint16_t port, std::string& error) {
  auto embedded = std::make_unique<EmbeddedServer>();
  ServerConfig config;
  config.host.address = "127.0.0.1";
  config.host.port = port;
  // One device's own service: a slow phone must never turn its own player's room away as busy.
  config.lagProbeSeconds = 0.0;
  embedded->server = std::make_unique<RoomServer>(config, embedded->loop, embedded->log);
  if (!embedded->server->Start(error)) return nullptr;
  embedded->port = embedded->server->Port();
  // From here on only the service thread touches the server, until the destructor has joined it.
  embedded->thread = std::thread([raw = embedded.get()] { raw->loop.Run(); });
  return embedded;
}

}  // namespace server
