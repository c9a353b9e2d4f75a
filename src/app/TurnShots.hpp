#pragma once
// Screenshots of a scripted match at every moment the match screen tells something: a new turn,
// a foul, the end. Each file is numbered in order ("turn-007.png") and listed on the output with
// the banner and foul line it shows, so a person can look through a whole match.
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

namespace match {
class TurnDisplay;
}

namespace platform {
class App;
}

namespace app {

class TurnShots {
 public:
  // An empty folder takes no screenshots.
  TurnShots(std::string folder, std::FILE* out) : folder(std::move(folder)), out(out) {}

  void AfterFrame(platform::App& device);

 private:
  std::string folder;
  std::FILE* out;
  const match::TurnDisplay* watched = nullptr;
  std::uint64_t seenMoments = 0;
  int written = 0;
};

}  // namespace app
