/*
 * Parses with std::from_chars, which ignores the locale; Read adds only the warning to Parse's
 * empty result.
 */
#include "economy/DecimalText.hpp"

#include <charconv>
#include <string>

#include "platform/core/Log.hpp"

namespace economy {

std::optional<std::int32_t> DecimalText::Parse(std::string_view text) {
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // The whole text must be used up: "500" gives 500 and "-5" gives -5, but "500 ", "+5" and
  // 3000000000 (past 32 bits) give nullopt.
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

std::optional<std::int32_t> DecimalText::Read(std::string_view text, platform::Log& log, std::string_view what) {
  std::optional<std::int32_t> value = Parse(text);
  if (!value) log.Warning(std::string(what) + " is not a whole number: \"" + std::string(text) + "\"");
  return value;
}

}  // namespace economy
