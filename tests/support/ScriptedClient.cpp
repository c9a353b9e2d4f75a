/*
 * Speaks the room service's protocol without a game behind it. Open sets up the link and its
 * callbacks, and Poll runs the loop they arrive on. OnMessage turns each decoded message into the
 * flags, actor number, calls and failures that a test reads, so nothing changes there until the
 * test polls.
 */
#include "support/ScriptedClient.hpp"

#include "platform/net/protocol/MessageBatch.hpp"
#include "platform/net/protocol/MessageCodec.hpp"

namespace support {

using namespace platform;

ScriptedClient::ScriptedClient() = default;

ScriptedClient::~ScriptedClient() {
  // Closes the link while the members its callbacks use still exist.
  if (link) link->Close();
}

void ScriptedClient::Open(const std::string& url, const std::string& gameVersion, const std::string& name) {
  link = std::make_unique<WsClientLink>(
      loop, ClientLinkEvents{.onOpen =
                                 [this, gameVersion, name] {
                                   // The hello goes out as soon as the link opens, ahead of
                                   // anything the test sends after seeing Connected.
                                   Send(HelloRequest{gameVersion, name});
                                 },
                             .onMessage =
                                 [this](std::span<const std::uint8_t> batch) {
                                   MessageBatch::Split(batch, [this](auto bytes) { OnMessage(bytes); });
                                 },
                             .onClose = [this](const std::string&) { closed = true; }});
  std::string error;
  // A link that cannot even be opened counts as closed, so a test has one thing to check.
  if (!link->Open(url, {}, error)) closed = true;
}

void ScriptedClient::Send(const ClientMessage& message) {
  // Each message travels as a batch of one, since the wire carries batches.
  std::vector<std::uint8_t> batch;
  MessageBatch::Append(batch, MessageCodec::Encode(message));
  link->Send(std::move(batch));
}

void ScriptedClient::Call(std::int32_t view, const std::string& method, Delivery delivery, NetArgs args) {
  Send(CallRequest{.viewId = view,
                   .delivery = delivery,
                   .replaceable = false,
                   .method = outMethods.Reference(method),
                   .args = std::move(args)});
}

void ScriptedClient::Poll() { loop.Poll(); }

std::optional<ReceivedCall> ScriptedClient::Last(const std::string& method) const {
  // Searches from the newest call backwards, so the first match is the latest.
  for (auto call = calls.rbegin(); call != calls.rend(); ++call) {
    if (call->method == method) return *call;
  }
  return std::nullopt;
}

void ScriptedClient::OnMessage(std::span<const std::uint8_t> bytes) {
  const std::optional<ServerMessage> message = MessageCodec::DecodeServer(bytes);
  if (!message) return;
  if (std::holds_alternative<ConnectedEvent>(*message)) connected = true;
  if (const auto* joined = std::get_if<RoomJoinedEvent>(&*message)) actor = joined->actor;
  // Actor 0 means no room, which is what InRoom tests.
  if (std::holds_alternative<LeftRoomEvent>(*message)) actor = 0;
  if (const auto* failure = std::get_if<FailureEvent>(&*message)) failures.push_back(*failure);
  if (const auto* call = std::get_if<CallEvent>(&*message)) {
    // Calls carry a method reference, not a name; one that inMethods cannot resolve is dropped
    // unrecorded.
    const std::string* name = inMethods.Resolve(call->method);
    if (name) calls.push_back({.sender = call->sender, .view = call->viewId, .method = *name, .args = call->args});
  }
}

}  // namespace support
