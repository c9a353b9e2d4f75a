#include "server/RedisOutcomes.hpp"

#include "server/RedisKeys.hpp"

namespace server {
namespace {

// KEYS: the node's running list, the indexed nodes; ARGV: the node, then the seats' keys.
constexpr const char* kList = R"(
redis.call('SADD', KEYS[2], ARGV[1])
for i = 2, #ARGV do redis.call('SADD', KEYS[1], ARGV[i]) end
return 1)";

// KEYS: the node's running list; ARGV: seconds kept, then each seat's key and result.
constexpr const char* kRecord = R"(
local written = 0
for i = 2, #ARGV, 2 do
  if redis.call('SET', ARGV[i], ARGV[i + 1], 'NX', 'EX', ARGV[1]) then written = written + 1 end
  redis.call('SREM', KEYS[1], ARGV[i])
end
return written)";

// KEYS: the seat's key, the indexed nodes; ARGV: the running prefix, the node prefix, void,
// seconds kept, pending. A seat a dead node lists is voided here, once, as its sweep would.
constexpr const char* kAnswer = R"(
local recorded = redis.call('GET', KEYS[1])
if recorded then return recorded end
for _, node in ipairs(redis.call('SMEMBERS', KEYS[2])) do
  if redis.call('SISMEMBER', ARGV[1] .. node, KEYS[1]) == 1 then
    if redis.call('EXISTS', ARGV[2] .. node) == 1 then return ARGV[5] end
    redis.call('SET', KEYS[1], ARGV[3], 'NX', 'EX', ARGV[4])
    redis.call('SREM', ARGV[1] .. node, KEYS[1])
    return ARGV[3]
  end
end
return ARGV[3])";

std::string Code(platform::SettleResult result) { return std::to_string(static_cast<int>(result)); }

std::optional<platform::SettleResult> ParseCode(const std::optional<RedisReply>& reply) {
  if (!reply || reply->kind != RedisReply::Kind::Text || reply->text.size() != 1) return std::nullopt;
  const int code = reply->text[0] - '0';
  if (code < 0 || code >= platform::kSettleResultCount) return std::nullopt;
  return static_cast<platform::SettleResult>(code);
}

}  // namespace

RedisOutcomes::RedisOutcomes(RedisLink& link, std::string nodeId) : link(link), nodeId(std::move(nodeId)) {}

std::string RedisOutcomes::Key(const std::string& seatToken) {
  return RedisKeys::Outcome(platform::OutcomeFile::DigestHex(seatToken));
}

void RedisOutcomes::Listed(std::span<const std::string> seatTokens) {
  std::vector<std::string> command{"EVAL", kList, "2", RedisKeys::Running(nodeId), RedisKeys::Indexed(), nodeId};
  for (const std::string& token : seatTokens) command.push_back(Key(token));
  link.Command(command, [](const std::optional<RedisReply>&) {});
}

void RedisOutcomes::Record(std::span<const platform::SeatOutcome> seats, std::function<void(bool)> done) {
  std::vector<std::string> command{"EVAL", kRecord, "1", RedisKeys::Running(nodeId), std::to_string(kKeepSeconds)};
  for (const platform::SeatOutcome& seat : seats) {
    command.push_back(Key(seat.seatToken));
    command.push_back(Code(seat.result));
  }
  link.Command(command, [done = std::move(done)](const std::optional<RedisReply>& reply) {
    if (done) done(reply && reply->kind == RedisReply::Kind::Integer);
  });
}

void RedisOutcomes::Answer(const std::string& seatToken, Answered done) {
  link.Command(
      {"EVAL", kAnswer, "2", Key(seatToken), RedisKeys::Indexed(), RedisKeys::RunningPrefix(), RedisKeys::NodePrefix(),
       Code(platform::SettleResult::Void), std::to_string(kKeepSeconds), Code(platform::SettleResult::Pending)},
      [done = std::move(done)](const std::optional<RedisReply>& reply) { done(ParseCode(reply)); });
}

}  // namespace server
