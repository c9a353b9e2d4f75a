#pragma once
// Method names as small ids on one connection, one table per direction. The sending side names a
// method the first time it uses its id; the receiving side learns the name and refuses unknown ids.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/net/protocol/Messages.hpp"

namespace platform {

class OutgoingMethods {
 public:
  MethodRef Reference(std::string_view name);

 private:
  std::unordered_map<std::string, std::uint32_t> ids;
};

class IncomingMethods {
 public:
  static constexpr std::size_t kMaxMethods = 512;
  // The names together: a game uses a few kilobytes, and a peer must not grow the table past this.
  static constexpr std::size_t kMaxNameBytes = std::size_t{16} * 1024;

  // The method's name, or nullptr for an id never named or a table that is full.
  const std::string* Resolve(const MethodRef& method);
  std::size_t NameBytes() const { return nameBytes; }

 private:
  std::vector<std::string> names;
  std::size_t nameBytes = 0;
};

}  // namespace platform
