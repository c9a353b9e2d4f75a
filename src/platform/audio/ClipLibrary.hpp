#pragma once
// Clips by name. The game registers how to make its clips (art::GameClips); a registered clip is
// made on first use. A scene or test may add finished clips of its own to one device's library.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.hpp"

namespace platform {

class Log;

class ClipLibrary {
 public:
  using Maker = std::function<AudioClipPtr()>;

  explicit ClipLibrary(Log& log) : log(log) {}

  // Null, with a log line, for a name that is neither registered nor added.
  AudioClipPtr Get(std::string_view name);
  // Replaces any clip of the same name.
  void Add(AudioClipPtr clip);
  void Register(std::string name, Maker maker);

 private:
  Log& log;
  std::map<std::string, Maker, std::less<>> makers;
  std::map<std::string, AudioClipPtr, std::less<>> clips;
};

}  // namespace platform
