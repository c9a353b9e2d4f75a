#pragma once
// Coin values written in scene texts (wheel labels, prices, reel picture names): a plain decimal
// integer. Anything else is refused with a log line, so a bad label pays or charges nothing.
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {
class Log;
}

namespace economy {

class DecimalText {
 public:
  DecimalText() = delete;

  static std::optional<std::int32_t> Parse(std::string_view text);
  // Parse, with a log line naming `what` when the text is not a number.
  static std::optional<std::int32_t> Read(std::string_view text, platform::Log& log, std::string_view what);
};

}  // namespace economy
