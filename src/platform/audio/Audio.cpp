/*
 * Chooses where sound goes and can save the mix when no device is used. A headless run, or a
 * device that fails to open, gets the silent backend, so a backend always exists.
 */
#include "platform/audio/Audio.hpp"

#include "platform/audio/SdlAudioBackend.hpp"
#include "platform/audio/WavFile.hpp"
#include "platform/core/Clock.hpp"
#include "platform/core/Log.hpp"

namespace platform {

Audio::Audio(bool headless, const Clock& clock, Log& log) : clock(clock), log(log), clips(log) {
  if (!headless) backend = SdlAudioBackend::Open(log);
  if (!backend) {
    auto silent = std::make_unique<SilentAudioBackend>(clock);
    // Taken before ownership moves to backend; it stays null when a device is in use, which is how
    // WriteMixWav tells the two apart.
    recorder = silent.get();
    backend = std::move(silent);
  }
}

Audio::~Audio() = default;

bool Audio::WriteMixWav(const std::string& path) {
  if (!recorder) {
    log.Warning("audio: sound went to the device, there is no mix to write to " + path);
    return false;
  }
  // The mix runs up to the clock's current time.
  if (!WavFile::Write(path, recorder->MixDown(clock.Now()), 2, AudioClip::kSampleRate)) {
    log.Warning("audio: cannot write " + path);
    return false;
  }
  return true;
}

}  // namespace platform
