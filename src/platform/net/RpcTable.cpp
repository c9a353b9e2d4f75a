/*
 * Finds remote calls by name and runs their handlers. Invoke first checks every live entry of the
 * name through Matches and only then runs them, so a refused call has run nothing.
 */
#include "platform/net/RpcTable.hpp"

#include <algorithm>

#include "platform/core/Log.hpp"

namespace platform {

bool RpcTable::Knows(std::string_view method) const {
  return std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.method == method; });
}

bool RpcTable::IsSetter(std::string_view method) const {
  return std::any_of(entries.begin(), entries.end(),
                     [&](const Entry& e) { return e.method == method && e.kind == RpcKind::Setter; });
}

bool RpcTable::Matches(const Entry& entry, const NetArgs& args) {
  if (entry.anyArgs) return true;
  // Count and order must agree exactly, with no conversion between types: Apply indexes the
  // arguments unchecked, and std::get throws on another type.
  if (entry.types.size() != args.size()) return false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (TypeOf(args[i]) != entry.types[i]) return false;
  }
  return true;
}

bool RpcTable::Invoke(std::string_view method, const NetArgs& args, Log& log, std::string_view where) const {
  std::vector<const Entry*> chosen;
  bool named = false;
  for (const Entry& entry : entries) {
    // Entries whose component is gone count as absent, so a name with only such entries is refused
    // as unknown.
    if (entry.method != method || entry.target.IsGone()) continue;
    named = true;
    // One mismatching handler refuses the call for all the others too.
    if (!Matches(entry, args)) {
      log.Warning("refused remote call " + std::string(method) + DescribeTypes(args) + " on " + std::string(where) +
                  ": it takes " + DescribeTypes(entry.types));
      return false;
    }
    chosen.push_back(&entry);
  }
  if (!named) {
    log.Warning("refused remote call " + std::string(method) + " on " + std::string(where) + ": no such method");
    return false;
  }
  // Copy the calls first: a handler may register more methods on this view.
  std::vector<std::function<void(const NetArgs&)>> calls;
  calls.reserve(chosen.size());
  for (const Entry* entry : chosen) calls.push_back(entry->run);
  for (const auto& call : calls) call(args);
  return true;
}

}  // namespace platform
