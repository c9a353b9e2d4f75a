#include "platform/audio/ClipLibrary.hpp"

#include <array>
#include <utility>

#include "platform/audio/EffectClips.hpp"
#include "platform/audio/MusicLoop.hpp"
#include "platform/core/Log.hpp"

namespace platform {

namespace {
using Maker = AudioClip (*)();

Maker BuiltIn(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, Maker>, 6> kMakers{{
      {ClipLibrary::kBallClick, &EffectClips::BallClick},
      {ClipLibrary::kCushionThud, &EffectClips::CushionThud},
      {ClipLibrary::kCueStrike, &EffectClips::CueStrike},
      {ClipLibrary::kPocketDrop, &EffectClips::PocketDrop},
      {ClipLibrary::kButtonTap, &EffectClips::ButtonTap},
      {ClipLibrary::kMusic, &MusicLoop::Make},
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
  auto clip = std::make_shared<const AudioClip>(maker());
  clips.emplace(std::string(name), clip);
  return clip;
}

void ClipLibrary::Add(AudioClipPtr clip) {
  if (!clip) return;
  clips.insert_or_assign(clip->name, std::move(clip));
}

}  // namespace platform
