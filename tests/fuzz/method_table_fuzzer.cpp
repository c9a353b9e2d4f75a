// A stream of method references as a peer may send them: every resolved name must be the one its
// id was first given, and the table never grows past its cap.
#include <cstdlib>
#include <map>
#include <string>

#include "platform/net/protocol/MethodTable.hpp"
#include "platform/net/protocol/Wire.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::WireReader reader({data, size});
  platform::IncomingMethods table;
  std::map<std::uint32_t, std::string> named;
  std::uint32_t id = 0;
  std::string name;
  while (reader.Varint(id) && reader.String(name)) {
    const std::string* resolved = table.Resolve({.id = id, .name = name});
    if (!resolved) continue;
    auto [it, fresh] = named.emplace(id, *resolved);
    if (it->second != *resolved || (!name.empty() && *resolved != name)) std::abort();
    if (named.size() > platform::IncomingMethods::kMaxMethods) std::abort();
  }
  return 0;
}
