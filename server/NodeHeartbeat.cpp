#include "server/NodeHeartbeat.hpp"

#include "server/RedisKeys.hpp"

namespace server {
namespace {

// KEYS: the node, its player counts, the load set; ARGV: address, rooms, lease seconds, node,
// '1' if it takes rooms. The player counts share the node's lease, so they lapse with it.
constexpr const char* kBeat = R"(
redis.call('HSET', KEYS[1], 'address', ARGV[1], 'rooms', ARGV[2])
redis.call('EXPIRE', KEYS[1], ARGV[3])
redis.call('EXPIRE', KEYS[2], ARGV[3])
if ARGV[5] == '1' then redis.call('ZADD', KEYS[3], ARGV[2], ARGV[4]) else redis.call('ZREM', KEYS[3], ARGV[4]) end
return 1)";

}  // namespace

NodeHeartbeat::NodeHeartbeat(RedisLink& link, std::string nodeId, std::string publicAddress, std::chrono::seconds lease,
                             Status status)
    : link(link),
      nodeId(std::move(nodeId)),
      publicAddress(std::move(publicAddress)),
      lease(lease),
      status(std::move(status)) {}

void NodeHeartbeat::Beat(std::function<void(bool published)> done) {
  const NodeStatus now = status();
  link.Command(
      {"EVAL", kBeat, "3", RedisKeys::Node(nodeId), RedisKeys::Players(nodeId), RedisKeys::Load(), publicAddress,
       std::to_string(now.rooms), std::to_string(lease.count()), nodeId, now.takesRooms ? "1" : "0"},
      [done = std::move(done)](std::optional<RedisReply> reply) {
        if (done) done(reply && reply->kind == RedisReply::Kind::Integer);
      });
}

}  // namespace server
