#include "server/RedisDirectory.hpp"

#include <algorithm>
#include <charconv>

#include "server/RedisKeys.hpp"
#include "server/RedisOutcomes.hpp"
#include "server/RedisTicket.hpp"

namespace server {
namespace {

// KEYS: the name hash, this node's name index, the indexed nodes; ARGV: field, claimant, node key
// prefix, node. A name held by a room of a node whose lease has lapsed is free again: nobody is
// left to release it. The holder may claim it again (after Redis lost it, say).
constexpr const char* kClaimName = R"(
local owner = redis.call('HGET', KEYS[1], ARGV[1])
if owner and owner ~= ARGV[2] then
  local node = string.match(owner, '^(.*)/')
  if redis.call('EXISTS', ARGV[3] .. node) == 1 then return 0 end
end
redis.call('HSET', KEYS[1], ARGV[1], ARGV[2])
redis.call('SADD', KEYS[2], ARGV[1])
redis.call('SADD', KEYS[3], ARGV[4])
return 1)";

// KEYS: the name hash, this node's name index; ARGV: field, owner. Only the owner may free a name.
constexpr const char* kReleaseName = R"(
if redis.call('HGET', KEYS[1], ARGV[1]) == ARGV[2] then
  redis.call('HDEL', KEYS[1], ARGV[1])
  redis.call('SREM', KEYS[2], ARGV[1])
end
return 1)";

// KEYS: the lobby's seats, the offer counter, the room's held mark, this node's seat index, the
// indexed nodes, the lobby's creation mark; ARGV: the room, node. A room offered again keeps its
// place; a room whose seat is claimed is not offered until the claim's ticket is redeemed or
// lapses. A seat on offer is what a reserved creation was for: the mark goes.
constexpr const char* kOfferSeat = R"(
if redis.call('EXISTS', KEYS[3]) == 1 then return 0 end
redis.call('DEL', KEYS[6])
redis.call('SADD', KEYS[4], KEYS[1])
redis.call('SADD', KEYS[5], ARGV[2])
if redis.call('ZSCORE', KEYS[1], ARGV[1]) then return 0 end
return redis.call('ZADD', KEYS[1], redis.call('INCR', KEYS[2]), ARGV[1]))";

// KEYS[1]: the lobby's seats; ARGV: node key prefix, claiming node, ticket prefix, ticket,
// ticket life (ms), held prefix, lobby field. Takes the oldest room of a listed node out in the
// same step that finds it, so no seat is handed out twice; rooms of lapsed nodes are dropped on
// the way. The seat is marked held, so no offer puts it back before its player is seated: a room
// on another node gets a ticket there lapsing with the mark; this node clears the mark itself as
// it seats the player. Returns {room, address} or nil.
constexpr const char* kClaimSeat = R"(
while true do
  local batch = redis.call('ZRANGE', KEYS[1], 0, 63)
  if #batch == 0 then return false end
  for _, room in ipairs(batch) do
    redis.call('ZREM', KEYS[1], room)
    local node = string.match(room, '^(.*)/')
    local address = redis.call('HGET', ARGV[1] .. node, 'address')
    if address then
      redis.call('SET', ARGV[6] .. room, '1', 'PX', ARGV[5])
      if node ~= ARGV[2] then
        redis.call('SET', ARGV[3] .. node .. ':' .. ARGV[4], 'S' .. room .. '\n' .. ARGV[7], 'PX', ARGV[5])
      end
      return {room, address}
    end
  end
end)";

// KEYS[1]: the load set; ARGV: node key prefix, this node, ticket prefix, ticket, ticket life
// (ms), grant. Picks the least-loaded listed node (this one on a tie) and counts the room against
// it until its next beat says its true load. Returns {node} here, {node, address} elsewhere (with
// the ticket stored there), or nil when no node takes rooms.
constexpr const char* kPlaceRoom = R"(
local entries = redis.call('ZRANGE', KEYS[1], 0, -1, 'WITHSCORES')
local best, bestLoad
for i = 1, #entries, 2 do
  local node, load = entries[i], tonumber(entries[i + 1])
  if redis.call('EXISTS', ARGV[1] .. node) == 0 then redis.call('ZREM', KEYS[1], node)
  elseif best == nil or load < bestLoad or (load == bestLoad and node == ARGV[2]) then
    best, bestLoad = node, load
  end
end
if best == nil then return false end
redis.call('ZINCRBY', KEYS[1], 1, best)
if best == ARGV[2] then return {best} end
redis.call('SET', ARGV[3] .. best .. ':' .. ARGV[4], ARGV[6], 'PX', ARGV[5])
return {best, redis.call('HGET', ARGV[1] .. best, 'address')})";

// KEYS[1]: the lobby's creation mark, KEYS[2]: its seats; ARGV: the asking player (NODE/PEER),
// life (ms). A seat offered since the asker's claim found none refuses too: the asker takes that
// seat when it asks again, rather than make a second room beside it.
constexpr const char* kReserveCreation = R"(
if redis.call('ZCARD', KEYS[2]) > 0 then return 0 end
local holder = redis.call('GET', KEYS[1])
if holder and holder ~= ARGV[1] then return 0 end
redis.call('SET', KEYS[1], ARGV[1], 'PX', ARGV[2])
return 1)";

// KEYS[1]: the ticket. Gets and deletes in one step: a ticket works once. The seat's held mark
// stays: this node clears it as it seats the player, so an offer already on its way finds it.
constexpr const char* kRedeem = R"(
local grant = redis.call('GET', KEYS[1])
if not grant then return false end
redis.call('DEL', KEYS[1])
return grant)";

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

// KEYS: the indexed nodes, the name hash; ARGV: node key prefix, seat index prefix, name index
// prefix, a node to clear even if listed ('' for none), '1' to keep that node's names, running
// list prefix, void, seconds a record keeps. Clears the seats and names of every lapsed node from
// its index and records void (write-if-absent) for each match it still ran. Returns how many
// entries went.
constexpr const char* kSweep = R"(
local swept = 0
for _, node in ipairs(redis.call('SMEMBERS', KEYS[1])) do
  local forced = node == ARGV[4]
  if forced or redis.call('EXISTS', ARGV[1] .. node) == 0 then
    local mine = node .. '/'
    for _, seats in ipairs(redis.call('SMEMBERS', ARGV[2] .. node)) do
      for _, room in ipairs(redis.call('ZRANGE', seats, 0, -1)) do
        if string.sub(room, 1, #mine) == mine then
          redis.call('ZREM', seats, room)
          swept = swept + 1
        end
      end
    end
    redis.call('DEL', ARGV[2] .. node)
    if not (forced and ARGV[5] == '1') then
      for _, field in ipairs(redis.call('SMEMBERS', ARGV[3] .. node)) do
        local owner = redis.call('HGET', KEYS[2], field)
        if owner and string.sub(owner, 1, #mine) == mine then
          redis.call('HDEL', KEYS[2], field)
          swept = swept + 1
        end
      end
      redis.call('DEL', ARGV[3] .. node)
      for _, key in ipairs(redis.call('SMEMBERS', ARGV[6] .. node)) do
        if redis.call('SET', key, ARGV[7], 'NX', 'EX', ARGV[8]) then swept = swept + 1 end
      end
      redis.call('DEL', ARGV[6] .. node)
      redis.call('SREM', KEYS[1], node)
    end
  end
end
return swept)";

std::vector<std::string> Eval(const char* script, std::vector<std::string> keys, std::vector<std::string> values) {
  std::vector<std::string> command{"EVAL", script, std::to_string(keys.size())};
  command.insert(command.end(), keys.begin(), keys.end());
  command.insert(command.end(), values.begin(), values.end());
  return command;
}

std::optional<RoomId> RoomOf(const std::string& member) {
  const std::size_t slash = member.rfind('/');
  if (slash == std::string::npos) return std::nullopt;
  RoomId room = 0;
  const auto [end, error] = std::from_chars(member.data() + slash + 1, member.data() + member.size(), room);
  if (error != std::errc() || end != member.data() + member.size()) return std::nullopt;
  return room;
}

bool IsArrayOf(const std::optional<RedisReply>& reply, std::size_t least) {
  return reply && reply->kind == RedisReply::Kind::Array && reply->elements.size() >= least;
}

void AddCounts(std::map<LobbyKey, std::int32_t>& into, const std::map<LobbyKey, std::int32_t>& counts) {
  for (const auto& [lobby, count] : counts) into[lobby] += count;
}

std::string Milliseconds(std::chrono::milliseconds span) { return std::to_string(span.count()); }

}  // namespace

RedisDirectory::RedisDirectory(RedisLink& link, std::string nodeId, std::chrono::seconds lease,
                               std::chrono::milliseconds ticketLife)
    : link(link), nodeId(std::move(nodeId)), lease(lease), ticketLife(ticketLife) {}

void RedisDirectory::Run(const std::vector<std::string>& command, std::function<void(std::optional<RedisReply>)> done) {
  link.Command(command, [this, done = std::move(done)](std::optional<RedisReply> reply) {
    reachable = reply.has_value();
    if (done) done(std::move(reply));
  });
}

void RedisDirectory::ClaimName(const LobbyKey& lobby, const std::string& name, RoomId room, NameClaimed done) {
  Run(Eval(kClaimName, {RedisKeys::Names(), RedisKeys::NameIndex(nodeId), RedisKeys::Indexed()},
           {RedisKeys::NameField(lobby, name), RedisKeys::RoomMember(nodeId, room), RedisKeys::NodePrefix(), nodeId}),
      [done = std::move(done)](std::optional<RedisReply> reply) {
        done(reply && reply->kind == RedisReply::Kind::Integer && reply->integer == 1);
      });
}

void RedisDirectory::ReleaseName(const LobbyKey& lobby, const std::string& name, RoomId room) {
  Run(Eval(kReleaseName, {RedisKeys::Names(), RedisKeys::NameIndex(nodeId)},
           {RedisKeys::NameField(lobby, name), RedisKeys::RoomMember(nodeId, room)}));
}

void RedisDirectory::OfferSeat(const LobbyKey& lobby, RoomId room) {
  if (draining) return;
  const std::string member = RedisKeys::RoomMember(nodeId, room);
  Run(Eval(kOfferSeat,
           {RedisKeys::Seats(lobby), RedisKeys::SeatOrder(), RedisKeys::Held(member), RedisKeys::SeatIndex(nodeId),
            RedisKeys::Indexed(), RedisKeys::Creating(lobby)},
           {member, nodeId}));
}

void RedisDirectory::ReserveCreation(const LobbyKey& lobby, std::uint64_t peer, std::function<void(bool mine)> done) {
  Run(Eval(kReserveCreation, {RedisKeys::Creating(lobby), RedisKeys::Seats(lobby)},
           {RedisKeys::RoomMember(nodeId, peer), Milliseconds(kCreationGrace)}),
      [done = std::move(done)](std::optional<RedisReply> reply) {
        done(reply && reply->kind == RedisReply::Kind::Integer && reply->integer == 1);
      });
}

void RedisDirectory::WithdrawSeat(const LobbyKey& lobby, RoomId room) {
  Run({"ZREM", RedisKeys::Seats(lobby), RedisKeys::RoomMember(nodeId, room)});
}

void RedisDirectory::ClaimSeat(const LobbyKey& lobby, SeatClaimed done) {
  const std::string ticket = RedisTicket::Fresh();
  if (ticket.empty()) return done(std::nullopt);
  Run(Eval(kClaimSeat, {RedisKeys::Seats(lobby)},
           {RedisKeys::NodePrefix(), nodeId, RedisKeys::TicketPrefix(), ticket, Milliseconds(ticketLife),
            RedisKeys::HeldPrefix(), RedisKeys::LobbyField(lobby)}),
      [this, ticket, done = std::move(done)](std::optional<RedisReply> reply) {
        if (!IsArrayOf(reply, 2)) return done(std::nullopt);
        const std::string& member = reply->elements[0].text;
        const std::optional<RoomId> room = RoomOf(member);
        if (!room) return done(std::nullopt);
        SeatClaim claim{.node = member.substr(0, member.rfind('/')), .room = *room, .elsewhere = std::nullopt};
        if (claim.node != nodeId) {
          claim.elsewhere = Handoff{.address = reply->elements[1].text, .ticket = ticket};
        } else {
          // Sent before whatever seating the player sends, so no offer comes between.
          Run({"DEL", RedisKeys::Held(member)});
        }
        done(std::move(claim));
      });
}

void RedisDirectory::PlaceRoom(const LobbyKey& lobby, const platform::CreateRoomRequest& request, RoomPlaced done) {
  const std::string ticket = RedisTicket::Fresh();
  if (ticket.empty()) return done(std::nullopt);
  Run(Eval(kPlaceRoom, {RedisKeys::Load()},
           {RedisKeys::NodePrefix(), nodeId, RedisKeys::TicketPrefix(), ticket, Milliseconds(ticketLife),
            RedisTicket::CreationGrant(lobby, request)}),
      [ticket, done = std::move(done)](std::optional<RedisReply> reply) {
        // Here, or nowhere to be found: the room is made here (and its name claim says if it may be).
        if (!IsArrayOf(reply, 2) || reply->elements[1].kind != RedisReply::Kind::Text) return done(std::nullopt);
        done(Handoff{.address = reply->elements[1].text, .ticket = ticket});
      });
}

void RedisDirectory::RedeemTicket(const std::string& ticket, TicketRedeemed done) {
  Run(Eval(kRedeem, {RedisKeys::Ticket(nodeId, ticket)}, {}),
      [this, done = std::move(done)](std::optional<RedisReply> reply) {
        if (!reply || reply->kind != RedisReply::Kind::Text) return done(std::nullopt);
        std::optional<TicketGrant> grant = RedisTicket::Parse(reply->text, nodeId);
        // Sent before whatever seating the player sends, as for a seat claimed here.
        if (grant && grant->seat) Run({"DEL", RedisKeys::Held(RedisKeys::RoomMember(nodeId, *grant->seat))});
        done(std::move(grant));
      });
}

void RedisDirectory::CountPlayer(const LobbyKey& lobby, int change) {
  std::int32_t& count = ownPlayers[lobby];
  const std::int32_t before = count;
  count += change;
  const std::int32_t now = count;
  if (now <= 0) ownPlayers.erase(lobby);
  AddToTotal(ownByVersion, lobby.gameVersion, std::max(now, 0) - before);
  PublishCount(lobby, now);
}

void RedisDirectory::AddToTotal(std::map<std::string, std::int32_t>& totals, const std::string& gameVersion,
                                std::int32_t change) {
  if ((totals[gameVersion] += change) <= 0) totals.erase(gameVersion);
}

void RedisDirectory::PublishCounts() {
  for (const auto& [lobby, count] : ownPlayers) PublishCount(lobby, count);
}

void RedisDirectory::PublishCount(const LobbyKey& lobby, std::int32_t count) {
  // The absolute count, not the change: a lost update is mended by the next one.
  Run(Eval(kCountPlayers, {RedisKeys::Players(nodeId), RedisKeys::Nodes()},
           {RedisKeys::LobbyField(lobby), std::to_string(count), std::to_string(lease.count()), nodeId}));
}

std::int32_t RedisDirectory::PlayersOnline(const std::string& gameVersion) const {
  // Asked on every keep-alive: kept per version, not summed over every lobby.
  std::int32_t total = 0;
  for (const auto* totals : {&ownByVersion, &othersByVersion}) {
    auto found = totals->find(gameVersion);
    if (found != totals->end()) total += found->second;
  }
  return total;
}

std::map<LobbyKey, std::int32_t> RedisDirectory::PlayersByLobby() const {
  std::map<LobbyKey, std::int32_t> all = otherPlayers;
  AddCounts(all, ownPlayers);
  return all;
}

void RedisDirectory::Refresh(std::function<void(bool fetched)> done) {
  Run(Eval(kOtherPlayers, {RedisKeys::Nodes()}, {RedisKeys::PlayersPrefix(), nodeId}),
      [this, done = std::move(done)](std::optional<RedisReply> reply) {
        const bool fetched = reply && reply->kind == RedisReply::Kind::Array;
        if (fetched) KeepOtherCounts(*reply);
        if (done) done(fetched);
      });
}

void RedisDirectory::Sweep(bool forget, std::function<void(bool swept)> done) {
  Swept(forget ? nodeId : std::string(), false, std::move(done));
}

void RedisDirectory::Drain() {
  draining = true;
  Swept(nodeId, true, {});
}

void RedisDirectory::Swept(const std::string& forgotten, bool keepNames, std::function<void(bool)> done) {
  Run(Eval(kSweep, {RedisKeys::Indexed(), RedisKeys::Names()},
           {RedisKeys::NodePrefix(), RedisKeys::SeatIndexPrefix(), RedisKeys::NameIndexPrefix(), forgotten,
            keepNames ? "1" : "0", RedisKeys::RunningPrefix(),
            std::to_string(static_cast<int>(platform::SettleResult::Void)),
            std::to_string(RedisOutcomes::kKeepSeconds)}),
      [done = std::move(done)](std::optional<RedisReply> reply) {
        if (done) done(reply && reply->kind == RedisReply::Kind::Integer);
      });
}

void RedisDirectory::KeepOtherCounts(const RedisReply& reply) {
  otherPlayers.clear();
  othersByVersion.clear();
  for (std::size_t i = 0; i + 1 < reply.elements.size(); i += 2) {
    const auto lobby = RedisKeys::ParseLobbyField(reply.elements[i].text);
    std::int32_t count = 0;
    const std::string& text = reply.elements[i + 1].text;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (!lobby || error != std::errc() || end != text.data() + text.size() || count <= 0) continue;
    otherPlayers[*lobby] += count;
    AddToTotal(othersByVersion, lobby->gameVersion, count);
  }
}

}  // namespace server
