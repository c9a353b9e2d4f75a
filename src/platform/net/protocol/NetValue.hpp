#pragma once
// The argument types a remote call or a state update can carry.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/VecMath.hpp"

namespace platform {

// The order matches the variant below and is the type tag on the wire.
enum class NetType : std::uint8_t { Int = 0, Float = 1, Bool = 2, String = 3, Vector3 = 4 };
inline constexpr std::uint8_t kNetTypeCount = 5;

using NetValue = std::variant<std::int32_t, float, bool, std::string, Vec3>;
using NetArgs = std::vector<NetValue>;

inline NetType TypeOf(const NetValue& value) { return static_cast<NetType>(value.index()); }
const char* TypeName(NetType type);
// "(int, string)": for log lines about refused calls.
std::string DescribeTypes(const NetArgs& args);
std::string DescribeTypes(const std::vector<NetType>& types);

template <class T>
struct NetTypeOf;
template <>
struct NetTypeOf<std::int32_t> {
  static constexpr NetType value = NetType::Int;
};
template <>
struct NetTypeOf<float> {
  static constexpr NetType value = NetType::Float;
};
template <>
struct NetTypeOf<bool> {
  static constexpr NetType value = NetType::Bool;
};
template <>
struct NetTypeOf<std::string> {
  static constexpr NetType value = NetType::String;
};
template <>
struct NetTypeOf<Vec3> {
  static constexpr NetType value = NetType::Vector3;
};

// What a caller may pass as an argument; literals of the neighbouring C++ types are accepted.
inline NetValue ToNetValue(std::int32_t v) { return v; }
inline NetValue ToNetValue(float v) { return v; }
inline NetValue ToNetValue(double v) { return static_cast<float>(v); }
inline NetValue ToNetValue(bool v) { return v; }
inline NetValue ToNetValue(const char* v) { return std::string(v); }
inline NetValue ToNetValue(std::string v) { return v; }
inline NetValue ToNetValue(Vec3 v) { return v; }

}  // namespace platform
