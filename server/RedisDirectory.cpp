#include "server/RedisDirectory.hpp"

#include <charconv>

#include "server/RedisKeys.hpp"

namespace server {
namespace {

// KEYS[1]: the name hash; ARGV: field, claimant, node key prefix. A name held by a room of a
// node whose lease has lapsed is free again: nobody is left to release it.
constexpr const char* kClaimName = R"(
local owner = redis.call('HGET', KEYS[1], ARGV[1])
if owner then
  local node = string.match(owner, '^(.*)/')
  if redis.call('EXISTS', ARGV[3] .. node) == 1 then return 0 end
end
redis.call('HSET', KEYS[1], ARGV[1], ARGV[2])
return 1)";

// KEYS[1]: the name hash; ARGV: field, owner. Only the owner may free a name.
constexpr const char* kReleaseName = R"(
if redis.call('HGET', KEYS[1], ARGV[1]) == ARGV[2] then redis.call('HDEL', KEYS[1], ARGV[1]) end
return 1)";

// KEYS: the lobby's seats, the offer counter; ARGV: the room. A room offered again keeps its place.
constexpr const char* kOfferSeat = R"(
if redis.call('ZSCORE', KEYS[1], ARGV[1]) then return 0 end
return redis.call('ZADD', KEYS[1], redis.call('INCR', KEYS[2]), ARGV[1]))";

// KEYS[1]: the lobby's seats; ARGV: the node prefix a room must have ('' for any), the node key
// prefix. Takes the oldest matching room out in the same step that finds it, so no seat is handed
// out twice; rooms of nodes whose lease has lapsed are dropped on the way.
constexpr const char* kClaimSeat = R"(
local start = 0
while true do
  local batch = redis.call('ZRANGE', KEYS[1], start, start + 63)
  if #batch == 0 then return false end
  local kept = 0
  for _, room in ipairs(batch) do
    if ARGV[1] == '' or string.sub(room, 1, #ARGV[1]) == ARGV[1] then
      redis.call('ZREM', KEYS[1], room)
      if redis.call('EXISTS', ARGV[2] .. string.match(room, '^(.*)/')) == 1 then return room end
    else
      kept = kept + 1
    end
  end
  start = start + kept
end)";

// KEYS: this node's players, the node set; ARGV: lobby field, count, lease seconds, node.
constexpr const char* kCountPlayers = R"(
if tonumber(ARGV[2]) > 0 then redis.call('HSET', KEYS[1], ARGV[1], ARGV[2])
else redis.call('HDEL', KEYS[1], ARGV[1]) end
redis.call('EXPIRE', KEYS[1], ARGV[3])
redis.call('SADD', KEYS[2], ARGV[4])
return 1)";

// KEYS[1]: the node set; ARGV: the players key prefix, this node. Returns lobby, count pairs of
// every other node, and forgets nodes whose counts have lapsed.
constexpr const char* kOtherPlayers = R"(
local counts = {}
for _, node in ipairs(redis.call('SMEMBERS', KEYS[1])) do
  if node ~= ARGV[2] then
    local fields = redis.call('HGETALL', ARGV[1] .. node)
    if #fields == 0 then redis.call('SREM', KEYS[1], node) end
    for i = 1, #fields do counts[#counts + 1] = fields[i] end
  end
end
return counts)";

std::vector<std::string> Eval(const char* script, std::vector<std::string> keys, std::vector<std::string> values) {
  std::vector<std::string> command{"EVAL", script, std::to_string(keys.size())};
  command.insert(command.end(), keys.begin(), keys.end());
  command.insert(command.end(), values.begin(), values.end());
  return command;
}

std::optional<PlacedRoom> ParseRoom(const std::string& member) {
  const std::size_t slash = member.rfind('/');
  if (slash == std::string::npos) return std::nullopt;
  PlacedRoom placed{.node = member.substr(0, slash)};
  const auto [end, error] = std::from_chars(member.data() + slash + 1, member.data() + member.size(), placed.room);
  if (error != std::errc() || end != member.data() + member.size()) return std::nullopt;
  return placed;
}

void AddCounts(std::map<LobbyKey, std::int32_t>& into, const std::map<LobbyKey, std::int32_t>& counts) {
  for (const auto& [lobby, count] : counts) into[lobby] += count;
}

}  // namespace

RedisDirectory::RedisDirectory(RedisLink& link, std::string nodeId, std::chrono::seconds lease)
    : link(link), nodeId(std::move(nodeId)), lease(lease) {}

void RedisDirectory::ClaimName(const LobbyKey& lobby, const std::string& name, RoomId room, NameClaimed done) {
  link.Command(Eval(kClaimName, {RedisKeys::Names()},
                    {RedisKeys::NameField(lobby, name), RedisKeys::RoomMember(nodeId, room), RedisKeys::NodePrefix()}),
               [done = std::move(done)](std::optional<RedisReply> reply) {
                 done(reply && reply->kind == RedisReply::Kind::Integer && reply->integer == 1);
               });
}

void RedisDirectory::ReleaseName(const LobbyKey& lobby, const std::string& name, RoomId room) {
  link.Command(Eval(kReleaseName, {RedisKeys::Names()},
                    {RedisKeys::NameField(lobby, name), RedisKeys::RoomMember(nodeId, room)}),
               [](std::optional<RedisReply>) {});
}

void RedisDirectory::OfferSeat(const LobbyKey& lobby, RoomId room) {
  link.Command(
      Eval(kOfferSeat, {RedisKeys::Seats(lobby), RedisKeys::SeatOrder()}, {RedisKeys::RoomMember(nodeId, room)}),
      [](std::optional<RedisReply>) {});
}

void RedisDirectory::WithdrawSeat(const LobbyKey& lobby, RoomId room) {
  link.Command({"ZREM", RedisKeys::Seats(lobby), RedisKeys::RoomMember(nodeId, room)},
               [](std::optional<RedisReply>) {});
}

void RedisDirectory::ClaimSeat(const LobbyKey& lobby, SeatClaimed done) {
  Claim(lobby, nodeId + "/", [done = std::move(done)](std::optional<PlacedRoom> placed) {
    done(placed ? std::optional<RoomId>(placed->room) : std::nullopt);
  });
}

void RedisDirectory::ClaimSeatAnywhere(const LobbyKey& lobby, RoomClaimed done) { Claim(lobby, "", std::move(done)); }

void RedisDirectory::Claim(const LobbyKey& lobby, const std::string& nodePrefix, RoomClaimed done) {
  link.Command(Eval(kClaimSeat, {RedisKeys::Seats(lobby)}, {nodePrefix, RedisKeys::NodePrefix()}),
               [done = std::move(done)](std::optional<RedisReply> reply) {
                 const bool found = reply && reply->kind == RedisReply::Kind::Text;
                 done(found ? ParseRoom(reply->text) : std::nullopt);
               });
}

void RedisDirectory::CountPlayer(const LobbyKey& lobby, int change) {
  std::int32_t& count = ownPlayers[lobby];
  count += change;
  const std::int32_t now = count;
  if (now <= 0) ownPlayers.erase(lobby);
  // The absolute count, not the change: a lost update is mended by the next one.
  link.Command(Eval(kCountPlayers, {RedisKeys::Players(nodeId), RedisKeys::Nodes()},
                    {RedisKeys::LobbyField(lobby), std::to_string(now), std::to_string(lease.count()), nodeId}),
               [](std::optional<RedisReply>) {});
}

std::int32_t RedisDirectory::PlayersOnline(const std::string& gameVersion) const {
  std::int32_t total = 0;
  for (const auto& [lobby, count] : PlayersByLobby()) {
    if (lobby.gameVersion == gameVersion) total += count;
  }
  return total;
}

std::map<LobbyKey, std::int32_t> RedisDirectory::PlayersByLobby() const {
  std::map<LobbyKey, std::int32_t> all = otherPlayers;
  AddCounts(all, ownPlayers);
  return all;
}

void RedisDirectory::Refresh(std::function<void(bool fetched)> done) {
  link.Command(Eval(kOtherPlayers, {RedisKeys::Nodes()}, {RedisKeys::PlayersPrefix(), nodeId}),
               [this, done = std::move(done)](std::optional<RedisReply> reply) {
                 const bool fetched = reply && reply->kind == RedisReply::Kind::Array;
                 if (fetched) KeepOtherCounts(*reply);
                 if (done) done(fetched);
               });
}

void RedisDirectory::KeepOtherCounts(const RedisReply& reply) {
  otherPlayers.clear();
  for (std::size_t i = 0; i + 1 < reply.elements.size(); i += 2) {
    const auto lobby = RedisKeys::ParseLobbyField(reply.elements[i].text);
    std::int32_t count = 0;
    const std::string& text = reply.elements[i + 1].text;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (lobby && error == std::errc() && end == text.data() + text.size() && count > 0) otherPlayers[*lobby] += count;
  }
}

}  // namespace server
