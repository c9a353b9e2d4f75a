#pragma once
// A Redis reply copied out of hiredis, so it outlives the callback that delivered it.
#include <cstdint>
#include <string>
#include <vector>

namespace server {

struct RedisReply {
  enum class Kind { Nil, Integer, Text, Status, Error, Array };
  Kind kind = Kind::Nil;
  std::int64_t integer = 0;
  std::string text;
  std::vector<RedisReply> elements;
};

}  // namespace server
