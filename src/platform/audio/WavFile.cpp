/*
 * Builds the whole RIFF/WAVE image in memory, header then samples, and hands it to the file in one
 * write. The Put helpers append bytes low end first, so the order of the calls in Write is the
 * file layout.
 */
#include "platform/audio/WavFile.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

namespace platform {

namespace {
// Little-endian, as the format wants on every machine.
void PutU32(std::string& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void PutU16(std::string& out, std::uint16_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>(value >> 8));
}

std::int16_t ToPcm16(float sample) {
  // Clamping before scaling keeps the result inside 16 bits: 1.0 gives 32767, -1.0 gives -32767,
  // and 0.5 rounds to 16384.
  return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}
}  // namespace

bool WavFile::Write(const std::string& path, const std::vector<float>& interleaved, int channels, int sampleRate) {
  const auto dataBytes = static_cast<std::uint32_t>(interleaved.size() * 2);
  const auto blockAlign = static_cast<std::uint16_t>(channels * 2);
  std::string out;
  out.reserve(44 + dataBytes);
  out.append("RIFF");
  // This size leaves out the first 8 bytes: 200 samples give 400 data bytes, 436 here and a file
  // of 444.
  PutU32(out, 36 + dataBytes);
  out.append("WAVEfmt ");
  PutU32(out, 16);
  PutU16(out, 1);
  PutU16(out, static_cast<std::uint16_t>(channels));
  PutU32(out, static_cast<std::uint32_t>(sampleRate));
  // Bytes per second: 48000 Hz stereo has a block of 4 bytes, so 192000.
  PutU32(out, static_cast<std::uint32_t>(sampleRate) * blockAlign);
  PutU16(out, blockAlign);
  PutU16(out, 16);
  out.append("data");
  PutU32(out, dataBytes);
  for (float sample : interleaved) PutU16(out, static_cast<std::uint16_t>(ToPcm16(sample)));
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  // A failed open or write leaves the stream in a failed state, and flushing first brings out
  // errors still hidden by buffering.
  return static_cast<bool>(file.flush());
}

}  // namespace platform
