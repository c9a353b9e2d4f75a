/*
 * Hands out clips by name from a cache, running a registered maker when the name is not cached yet
 * and keeping what it returns.
 */
#include "platform/audio/ClipLibrary.hpp"

#include <utility>

#include "platform/core/Log.hpp"

namespace platform {

AudioClipPtr ClipLibrary::Get(std::string_view name) {
  if (auto found = clips.find(name); found != clips.end()) return found->second;
  auto maker = makers.find(name);
  if (maker == makers.end()) {
    log.Warning("audio: no clip named \"" + std::string(name) + "\"");
    return nullptr;
  }
  AudioClipPtr clip = maker->second();
  clips.emplace(std::string(name), clip);
  return clip;
}

void ClipLibrary::Add(AudioClipPtr clip) {
  if (!clip) return;
  clips.insert_or_assign(clip->name, std::move(clip));
}

void ClipLibrary::Register(std::string name, Maker maker) {
  // Dropping the cached clip makes the next Get run the new maker.
  clips.erase(name);
  makers.insert_or_assign(std::move(name), std::move(maker));
}

}  // namespace platform
