#include "platform/audio/ClipLibrary.hpp"

#include <array>
#include <utility>

#include "platform/audio/EffectClips.hpp"
#include "platform/audio/MusicLoop.hpp"
#include "platform/core/Log.hpp"

namespace platform {

namespace {
using Maker = AudioClipPtr (*)();

// Built-in clips are constants of the program: made once per process on first use (the music
// takes a noticeable moment) and shared, read-only, by every device.
template <AudioClip (*Make)()>
AudioClipPtr Shared() {
  static const AudioClipPtr clip = std::make_shared<const AudioClip>(Make());
  return clip;
}

Maker BuiltIn(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, Maker>, 6> kMakers{{
      {ClipLibrary::kBallClick, &Shared<&EffectClips::BallClick>},
      {ClipLibrary::kCushionThud, &Shared<&EffectClips::CushionThud>},
      {ClipLibrary::kCueStrike, &Shared<&EffectClips::CueStrike>},
      {ClipLibrary::kPocketDrop, &Shared<&EffectClips::PocketDrop>},
      {ClipLibrary::kButtonTap, &Shared<&EffectClips::ButtonTap>},
      {ClipLibrary::kMusic, &Shared<&MusicLoop::Make>},
  }};
  for (const auto& [builtInName, maker] : kMakers) {
    if (builtInName == name) return maker;
  }
  return nullptr;
}
}  // namespace

AudioClipPtr ClipLibrary::Get(std::string_view name) {
  if (auto found = clips.find(name); found != clips.end()) return found->second;
  Maker maker = BuiltIn(name);
  if (!maker) {
    log.Warning("audio: no clip named \"" + std::string(name) + "\"");
    return nullptr;
  }
  AudioClipPtr clip = maker();
  clips.emplace(std::string(name), clip);
  return clip;
}

void ClipLibrary::Add(AudioClipPtr clip) {
  if (!clip) return;
  clips.insert_or_assign(clip->name, std::move(clip));
}

}  // namespace platform
