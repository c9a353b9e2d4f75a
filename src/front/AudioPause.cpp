/*
 * Toggles the shared music source on a press, and rewrites the label every frame from the source's
 * current state.
 */
#include "front/AudioPause.hpp"

#include "economy/SavedData.hpp"
#include "front/BGSoundScript.hpp"
#include "platform/App.hpp"
#include "platform/audio/AudioSource.hpp"

namespace front {

void AudioPause::StopMusic() {
  BGSoundScript* player = BGSoundScript::Instance(GetApp());
  platform::AudioSource* source = player ? player->Source() : nullptr;
  // Without a source nothing is toggled and the stored choice stays as it was.
  if (!source) return;
  if (source->IsPaused()) {
    source->Resume();
  } else {
    source->Pause();
  }
  // Read back after the toggle, so 1 means now paused.
  GetApp().Store().SetInt(economy::SavedData::MUSIC_OFF_KEY, source->IsPaused() ? 1 : 0);
}

void AudioPause::Update() {
  if (!label) return;
  BGSoundScript* player = BGSoundScript::Instance(GetApp());
  const platform::AudioSource* source = player ? player->Source() : nullptr;
  const bool playing = source && source->IsPlaying() && !source->IsPaused();
  label->SetText(playing ? kOnLabel : kOffLabel);
}

}  // namespace front
