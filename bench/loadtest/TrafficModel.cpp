/*
 * Reads a recording into one message list for each seat and works out its average rates. Load
 * turns each line into single messages and takes the recording's length from the highest frame,
 * and the rate methods divide their sums by that length. A failed load returns nothing and puts
 * the reason in error.
 */
#include "loadtest/TrafficModel.hpp"

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <sstream>

namespace loadtest {

std::optional<TrafficModel> TrafficModel::Load(const std::string& path, std::string& error) {
  std::ifstream file(path);
  if (!file) {
    error = "cannot read " + path;
    return std::nullopt;
  }
  TrafficModel model;
  int number = 0;
  for (std::string line; std::getline(file, line);) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::uint64_t frame = 0;
    int seat = 0;
    std::size_t messages = 0;
    std::size_t bytes = 0;
    int rolling = 0;
    if (!(fields >> frame >> seat >> messages >> bytes >> rolling) || (seat != 1 && seat != 2) || messages == 0) {
      error = path + ":" + std::to_string(number) + ": not a traffic line";
      return std::nullopt;
    }
    // A frame's messages are one size on average; each is replayed on its own.
    std::vector<RecordedMessage>& list = seat == 1 ? model.first : model.second;
    // A line with 3 messages and 100 bytes adds three messages of 33 bytes, as the division drops
    // the rest. The check above has refused a count of 0.
    for (std::size_t i = 0; i < messages; ++i) list.push_back({.frame = frame, .bytes = bytes / messages});
    // Frames count from 0, so a last frame of 599 means a length of 600.
    model.frames = std::max(model.frames, frame + 1);
  }
  if (model.first.empty() && model.second.empty()) {
    error = path + ": no traffic";
    return std::nullopt;
  }
  const auto byFrame = [](const RecordedMessage& a, const RecordedMessage& b) { return a.frame < b.frame; };
  // A stable sort keeps messages of the same frame in the order of the file.
  std::stable_sort(model.first.begin(), model.first.end(), byFrame);
  std::stable_sort(model.second.begin(), model.second.end(), byFrame);
  return model;
}

double TrafficModel::MessagesPerSecond() const {
  return static_cast<double>(first.size() + second.size()) * kFramesPerSecond / static_cast<double>(frames);
}

double TrafficModel::RelayedPerSecond() const {
  const auto relayed = [](const std::vector<RecordedMessage>& list) {
    // Messages no larger than a keep-alive are left out of the relayed rate.
    return std::count_if(list.begin(), list.end(), [](const RecordedMessage& m) { return m.bytes > kKeepAliveBytes; });
  };
  return static_cast<double>(relayed(first) + relayed(second)) * kFramesPerSecond / static_cast<double>(frames);
}

double TrafficModel::BytesPerSecond() const {
  std::size_t bytes = 0;
  for (const std::vector<RecordedMessage>* list : {&first, &second}) {
    for (const RecordedMessage& message : *list) bytes += message.bytes;
  }
  return static_cast<double>(bytes) * kFramesPerSecond / static_cast<double>(frames);
}

}  // namespace loadtest
