#pragma once
// The traffic of one recorded online match (written by OnlineMatchBench with BS_TRAFFIC_MODEL):
// for each seat, the frames at which its device sent a WebSocket message and that message's size.
// A bot replays its seat's messages frame by frame and starts again when the match ends.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace loadtest {

struct RecordedMessage {
  std::uint64_t frame = 0;
  std::size_t bytes = 0;
};

class TrafficModel {
 public:
  static constexpr double kFramesPerSecond = 60.0;
  // Messages this small are the client's keep-alive ping, which the service answers and does not relay.
  static constexpr std::size_t kKeepAliveBytes = 8;

  // Reads "frame seat messages bytes rolling" lines ('#' starts a comment); the reason on failure.
  static std::optional<TrafficModel> Load(const std::string& path, std::string& error);

  // The recorded messages of seat 1 or 2, in frame order.
  const std::vector<RecordedMessage>& Seat(int seat) const { return seat == 1 ? first : second; }
  // The match's length in frames: the replay starts again after it.
  std::uint64_t Frames() const { return frames; }
  // WebSocket messages a room sends per second, both seats together.
  double MessagesPerSecond() const;
  double RelayedPerSecond() const;
  double BytesPerSecond() const;

 private:
  std::vector<RecordedMessage> first;
  std::vector<RecordedMessage> second;
  std::uint64_t frames = 0;
};

}  // namespace loadtest
