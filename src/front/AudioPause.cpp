/*
 * Toggles the shared music player by counting presses, while Update derives the label from the
 * player's real state, not from the count.
 */
#include "front/AudioPause.hpp"

#include "front/BGSoundScript.hpp"
#include "platform/audio/AudioSource.hpp"

namespace front {

void AudioPause::StopMusic() {
  ++counter;
  BGSoundScript* player = BGSoundScript::Instance(GetApp());
  platform::AudioSource* source = player ? player->Source() : nullptr;
  if (!source) return;
  // An odd count pauses and an even one resumes.
  if (counter % 2 == 1) {
    source->Pause();
  } else {
    source->Resume();
  }
}

void AudioPause::Update() {
  if (!label) return;
  BGSoundScript* player = BGSoundScript::Instance(GetApp());
  const platform::AudioSource* source = player ? player->Source() : nullptr;
  // A missing player or source counts as off.
  const bool playing = source && source->IsPlaying() && !source->IsPaused();
  label->SetText(playing ? kOnLabel : kOffLabel);
}

}  // namespace front
