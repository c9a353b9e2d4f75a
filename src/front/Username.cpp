#include "front/Username.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace front {

namespace {

// Unicode's White_Space property (PropList.txt).
bool IsWhiteSpace(char32_t c) {
  constexpr std::array<char32_t, 9> kSingles{0x20, 0x85, 0xA0, 0x1680, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};
  return (c >= 0x09 && c <= 0x0D) || (c >= 0x2000 && c <= 0x200A) ||
         std::find(kSingles.begin(), kSingles.end(), c) != kSingles.end();
}

// The bytes of the UTF-8 sequence a lead byte starts; 0 for a byte no sequence starts with.
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 0;
}

// The code point that starts at `at` and its length in bytes; a broken sequence reads as one
// byte that is not white space, so it is kept as it is.
std::pair<char32_t, std::size_t> CodePointAt(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const std::size_t length = SequenceLength(lead);
  if (length == 0 || at + length > text.size()) return {0xFFFD, 1};
  char32_t c = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next >> 6) != 0x2) return {0xFFFD, 1};
    c = (c << 6) | (next & 0x3F);
  }
  return {c, length};
}

}  // namespace

std::string Username::Trimmed(std::string_view typed) {
  std::size_t begin = typed.size();
  std::size_t end = 0;
  for (std::size_t at = 0; at < typed.size();) {
    const auto [c, length] = CodePointAt(typed, at);
    if (!IsWhiteSpace(c)) {
      begin = std::min(begin, at);
      end = at + length;
    }
    at += length;
  }
  return begin < end ? std::string(typed.substr(begin, end - begin)) : std::string();
}

}  // namespace front
