#pragma once
// An outbox for driving server::RoomService by hand: it keeps what the service sends to each peer,
// decoded, and which peers it cut off. A stalled peer reads nothing: like the real transport, once
// its queue passes its limit it is cut off and the close is reported at once, from inside the send.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/net/protocol/MessageCodec.hpp"
#include "server/RoomService.hpp"

namespace support {

class RecordingOutbox : public server::Outbox {
 public:
  void Send(platform::ConnectionId peer, const platform::SharedBytes& bytes) override {
    if (cutOff.contains(peer)) return;
    std::optional<platform::ServerMessage> message = platform::MessageCodec::DecodeServer(*bytes);
    ASSERT_TRUE(message) << "the service sent something it cannot read back";
    sent[peer].push_back(*message);
    if (onSend) onSend(peer, *message);
    if (!stalled.contains(peer) || (queued[peer] += bytes->size()) <= queueLimits[peer]) return;
    cutOff.insert(peer);
    service->OnClose(peer);
  }
  void Close(platform::ConnectionId peer) override { closed.push_back(peer); }
  // As the transport: the close frame goes out and the close is reported at once.
  void Refuse(platform::ConnectionId peer, const std::string& reason) override {
    refused[peer] = reason;
    cutOff.insert(peer);
    service->OnClose(peer);
  }
  void LimitQueue(platform::ConnectionId peer, std::size_t maxQueuedBytes) override {
    queueLimits[peer] = maxQueuedBytes;
  }

  template <class T>
  std::vector<T> Of(platform::ConnectionId peer) const {
    std::vector<T> found;
    auto it = sent.find(peer);
    if (it == sent.end()) return found;
    for (const platform::ServerMessage& m : it->second) {
      if (const T* typed = std::get_if<T>(&m)) found.push_back(*typed);
    }
    return found;
  }

  std::map<platform::ConnectionId, std::vector<platform::ServerMessage>> sent;
  std::vector<platform::ConnectionId> closed;
  std::map<platform::ConnectionId, std::string> refused;
  server::RoomService* service = nullptr;
  // Sees each message as it goes out, for what the test checks at that moment.
  std::function<void(platform::ConnectionId, const platform::ServerMessage&)> onSend;
  std::set<platform::ConnectionId> stalled;
  std::set<platform::ConnectionId> cutOff;
  std::map<platform::ConnectionId, std::size_t> queued;
  std::map<platform::ConnectionId, std::size_t> queueLimits;
};

}  // namespace support
