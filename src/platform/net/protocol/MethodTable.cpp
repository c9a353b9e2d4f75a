#include "platform/net/protocol/MethodTable.hpp"

namespace platform {

MethodRef OutgoingMethods::Reference(std::string_view name) {
  auto found = ids.find(std::string(name));
  if (found != ids.end()) return {.id = found->second};
  const auto id = static_cast<std::uint32_t>(ids.size());
  ids.emplace(std::string(name), id);
  return {.id = id, .name = std::string(name)};
}

const std::string* IncomingMethods::Resolve(const MethodRef& method) {
  if (method.name.empty()) return method.id < names.size() ? &names[method.id] : nullptr;
  // Ids are handed out in order, so a definition must name the next id (or repeat a known one).
  if (method.id < names.size()) return names[method.id] == method.name ? &names[method.id] : nullptr;
  if (method.id != names.size() || names.size() >= kMaxMethods) return nullptr;
  if (nameBytes + method.name.size() > kMaxNameBytes) return nullptr;
  nameBytes += method.name.size();
  names.push_back(method.name);
  return &names.back();
}

}  // namespace platform
