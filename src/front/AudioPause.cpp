#include "front/AudioPause.hpp"

#include "front/BGSoundScript.hpp"
#include "platform/audio/AudioSource.hpp"

namespace front {

void AudioPause::StopMusic() {
  BGSoundScript* player = BGSoundScript::Instance(GetApp());
  platform::AudioSource* source = player ? player->Source() : nullptr;
  if (!source) return;
  if (source->IsPaused()) {
    source->Resume();
  } else {
    source->Pause();
  }
}

void AudioPause::Update() {
  if (!label) return;
  BGSoundScript* player = BGSoundScript::Instance(GetApp());
  const platform::AudioSource* source = player ? player->Source() : nullptr;
  const bool playing = source && source->IsPlaying() && !source->IsPaused();
  label->SetText(playing ? kOnLabel : kOffLabel);
}

}  // namespace front
