#include "server/NodeHeartbeat.hpp"

#include "server/RedisKeys.hpp"

namespace server {
namespace {

// KEYS: the node, its player counts; ARGV: address, rooms, lease seconds. The player counts
// share the node's lease, so they lapse with it.
constexpr const char* kBeat = R"(
redis.call('HSET', KEYS[1], 'address', ARGV[1], 'rooms', ARGV[2])
redis.call('EXPIRE', KEYS[1], ARGV[3])
redis.call('EXPIRE', KEYS[2], ARGV[3])
return 1)";

}  // namespace

NodeHeartbeat::NodeHeartbeat(RedisLink& link, std::string nodeId, std::string publicAddress, std::chrono::seconds lease,
                             RoomCount roomCount)
    : link(link),
      nodeId(std::move(nodeId)),
      publicAddress(std::move(publicAddress)),
      lease(lease),
      roomCount(std::move(roomCount)) {}

void NodeHeartbeat::Beat(std::function<void(bool published)> done) {
  link.Command({"EVAL", kBeat, "2", RedisKeys::Node(nodeId), RedisKeys::Players(nodeId), publicAddress,
                std::to_string(roomCount()), std::to_string(lease.count())},
               [done = std::move(done)](std::optional<RedisReply> reply) {
                 if (done) done(reply && reply->kind == RedisReply::Kind::Integer);
               });
}

}  // namespace server
