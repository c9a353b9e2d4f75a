#pragma once
// One device's sound: the back end (SDL2_mixer in a window run, silent and recording when
// headless or when the machine has no audio device) and the library of clips made in code.
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.hpp"
#include "platform/audio/ClipLibrary.hpp"
#include "platform/audio/SilentAudioBackend.hpp"

namespace platform {

class Clock;
class Log;

class Audio {
 public:
  Audio(bool headless, const Clock& clock, Log& log);
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;
  ~Audio();

  AudioBackend& Backend() { return *backend; }
  ClipLibrary& Clips() { return clips; }
  // The recording back end, or null when sound goes to a real device.
  SilentAudioBackend* Recorder() { return recorder; }
  // The recorded run so far (from time 0 to now) as a 16-bit stereo WAV. False, with a log line,
  // when nothing was recorded (a real device) or the file cannot be written.
  bool WriteMixWav(const std::string& path);

 private:
  const Clock& clock;
  Log& log;
  ClipLibrary clips;
  std::unique_ptr<AudioBackend> backend;
  SilentAudioBackend* recorder = nullptr;
};

}  // namespace platform
