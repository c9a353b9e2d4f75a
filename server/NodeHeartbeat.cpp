#include "server/NodeHeartbeat.hpp"

#include "server/RedisKeys.hpp"

namespace server {
namespace {

// KEYS: the node, its player counts, the load set; ARGV: address, rooms, lease seconds, node,
// '1' if it takes rooms. The player counts share the node's lease, so they lapse with it.
// Returns 2 when the listing was not there before, 1 when it was.
constexpr const char* kBeat = R"(
local fresh = redis.call('EXISTS', KEYS[1]) == 0
redis.call('HSET', KEYS[1], 'address', ARGV[1], 'rooms', ARGV[2])
redis.call('EXPIRE', KEYS[1], ARGV[3])
redis.call('EXPIRE', KEYS[2], ARGV[3])
if ARGV[5] == '1' then redis.call('ZADD', KEYS[3], ARGV[2], ARGV[4]) else redis.call('ZREM', KEYS[3], ARGV[4]) end
if fresh then return 2 end
return 1)";

}  // namespace

NodeHeartbeat::NodeHeartbeat(RedisLink& link, std::string nodeId, std::string publicAddress, std::chrono::seconds lease,
                             Status status)
    : link(link),
      nodeId(std::move(nodeId)),
      publicAddress(std::move(publicAddress)),
      lease(lease),
      status(std::move(status)) {}

void NodeHeartbeat::Beat(Done done) {
  const NodeStatus now = status();
  link.Command(
      {"EVAL", kBeat, "3", RedisKeys::Node(nodeId), RedisKeys::Players(nodeId), RedisKeys::Load(), publicAddress,
       std::to_string(now.rooms), std::to_string(lease.count()), nodeId, now.takesRooms ? "1" : "0"},
      [done = std::move(done)](std::optional<RedisReply> reply) {
        const bool published = reply && reply->kind == RedisReply::Kind::Integer;
        if (done) done(published, published && reply->integer == 2);
      });
}

}  // namespace server
