#include "art/GameClips.hpp"

#include <memory>
#include <string>

#include "art/EffectClips.hpp"
#include "art/MusicLoop.hpp"
#include "platform/audio/ClipLibrary.hpp"

namespace art {

namespace {
// The clips are constants of the program: made once per process on first use (the music takes a
// noticeable moment) and shared, read-only, by every device.
template <platform::AudioClip (*Make)()>
platform::AudioClipPtr Shared() {
  static const platform::AudioClipPtr clip = std::make_shared<const platform::AudioClip>(Make());
  return clip;
}
}  // namespace

void GameClips::Install(platform::ClipLibrary& clips) {
  clips.Register(std::string(kBallClick), &Shared<&EffectClips::BallClick>);
  clips.Register(std::string(kCushionThud), &Shared<&EffectClips::CushionThud>);
  clips.Register(std::string(kCueStrike), &Shared<&EffectClips::CueStrike>);
  clips.Register(std::string(kPocketDrop), &Shared<&EffectClips::PocketDrop>);
  clips.Register(std::string(kButtonTap), &Shared<&EffectClips::ButtonTap>);
  clips.Register(std::string(kClockTick), &Shared<&EffectClips::ClockTick>);
  clips.Register(std::string(kMusic), &Shared<&MusicLoop::Make>);
}

}  // namespace art
