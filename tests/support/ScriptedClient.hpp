#pragma once
// A client of the room service that is no game: it speaks the protocol message by message, as a
// modified game could, so a test can send the service whatever a hostile device might. Driven by
// its own loop, which the test polls beside the devices.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/protocol/Messages.hpp"
#include "platform/net/protocol/MethodTable.hpp"
#include "platform/net/transport/NetLoop.hpp"
#include "platform/net/transport/WsClientLink.hpp"

namespace support {

struct ReceivedCall {
  std::int32_t sender = 0;
  std::int32_t view = 0;
  std::string method;
  platform::NetArgs args;
};

class ScriptedClient {
 public:
  ScriptedClient();
  ~ScriptedClient();

  void Open(const std::string& url, const std::string& gameVersion, const std::string& name);
  void Send(const platform::ClientMessage& message);
  void Call(std::int32_t view, const std::string& method, platform::Delivery delivery, platform::NetArgs args);
  // Runs what has arrived.
  void Poll();

  bool Connected() const { return connected; }
  bool InRoom() const { return actor != 0; }
  bool Closed() const { return closed; }
  std::int32_t Actor() const { return actor; }
  const std::vector<ReceivedCall>& Calls() const { return calls; }
  // The last call of `method` that arrived, if any.
  std::optional<ReceivedCall> Last(const std::string& method) const;
  const std::vector<platform::FailureEvent>& Failures() const { return failures; }

 private:
  void OnMessage(std::span<const std::uint8_t> bytes);

  platform::NetLoop loop;
  std::unique_ptr<platform::WsClientLink> link;
  platform::OutgoingMethods outMethods;
  platform::IncomingMethods inMethods;
  bool connected = false;
  bool closed = false;
  std::int32_t actor = 0;
  std::vector<ReceivedCall> calls;
  std::vector<platform::FailureEvent> failures;
};

}  // namespace support
