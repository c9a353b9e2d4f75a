#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/net/transport/CloseFrameScan.hpp"

namespace {
using Bytes = std::vector<std::uint8_t>;

// A client frame of one piece, masked as clients must; its length in 7 or 16 bits.
Bytes Frame(std::uint8_t opcode, const std::string& payload) {
  Bytes frame{static_cast<std::uint8_t>(0x80 | opcode)};
  if (payload.size() < 126) {
    frame.push_back(static_cast<std::uint8_t>(0x80 | payload.size()));
  } else {
    frame.push_back(0x80 | 126);
    frame.push_back(static_cast<std::uint8_t>(payload.size() >> 8));
    frame.push_back(static_cast<std::uint8_t>(payload.size() & 0xff));
  }
  const std::uint8_t mask[4] = {0x11, 0x22, 0x33, 0x44};
  for (std::uint8_t byte : mask) frame.push_back(byte);
  for (std::size_t i = 0; i < payload.size(); ++i) frame.push_back(static_cast<std::uint8_t>(payload[i] ^ mask[i % 4]));
  return frame;
}

Bytes Close(std::uint16_t code, const std::string& reason) {
  return Frame(0x8, std::string{static_cast<char>(code >> 8), static_cast<char>(code & 0xff)} + reason);
}

Bytes Joined(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Each read in turn through one scan; what the scan passed on, end to end.
Bytes Passed(const std::vector<Bytes>& reads) {
  platform::CloseFrameScan scan;
  Bytes passed;
  for (Bytes read : reads) {
    const std::size_t kept = scan.Pass(read);
    passed.insert(passed.end(), read.begin(), read.begin() + static_cast<std::ptrdiff_t>(kept));
  }
  return passed;
}

TEST(CloseFrameScan, OnlyACloseFrameWithAReasonThatIsNotUtf8BecomesInvalidData) {
  const Bytes data = Frame(0x2, std::string(300, 'd'));
  // Inside a message: bytes that would read as a bad close frame if the scan lost its place.
  const Bytes lookalike = Frame(0x2, std::string("\x88\x84\0\0\0\0\x03\xe8\xff\xfe", 10));
  const Bytes good = Close(1000, "bye \xc3\xa9");
  const Bytes bad = Close(1000, "\xff\xfe");
  const Bytes mended = Close(1007, "");
  const std::vector<std::pair<std::vector<Bytes>, Bytes>> cases = {
      {{Joined({data, good})}, Joined({data, good})},
      {{Joined({lookalike, data})}, Joined({lookalike, data})},
      {{Joined({data, bad, data})}, Joined({data, mended, data})},
      // The long frame's payload split over two reads: the scan keeps its place.
      {{Bytes(data.begin(), data.begin() + 100), Joined({Bytes(data.begin() + 100, data.end()), bad})},
       Joined({data, mended})},
      // A header split over two reads.
      {{Bytes(data.begin(), data.begin() + 3), Joined({Bytes(data.begin() + 3, data.end()), bad})},
       Joined({data, mended})},
      // A close frame split over two reads goes on as it came.
      {{Bytes(bad.begin(), bad.begin() + 7), Bytes(bad.begin() + 7, bad.end())}, bad},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(Passed(cases[i].first), cases[i].second) << "case " << i;
}

}  // namespace
