/*
 * Spells argument types for log lines. Values are first reduced to their types, so a call's
 * arguments and a handler's parameters read alike, for example "(float, bool)"; an empty list
 * gives "()".
 */
#include "platform/net/protocol/NetValue.hpp"

namespace platform {

const char* TypeName(NetType type) {
  switch (type) {
    case NetType::Int:
      return "int";
    case NetType::Float:
      return "float";
    case NetType::Bool:
      return "bool";
    case NetType::String:
      return "string";
    case NetType::Vector3:
      return "vector3";
  }
  // Reached only by a value outside the enum.
  return "?";
}

std::string DescribeTypes(const std::vector<NetType>& types) {
  std::string text = "(";
  for (std::size_t i = 0; i < types.size(); ++i) {
    if (i > 0) text += ", ";
    text += TypeName(types[i]);
  }
  return text + ")";
}

std::string DescribeTypes(const NetArgs& args) {
  std::vector<NetType> types;
  types.reserve(args.size());
  for (const NetValue& value : args) types.push_back(TypeOf(value));
  return DescribeTypes(types);
}

}  // namespace platform
