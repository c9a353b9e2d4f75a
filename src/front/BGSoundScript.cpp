#include "front/BGSoundScript.hpp"

#include "economy/SavedData.hpp"
#include "platform/App.hpp"
#include "platform/audio/AudioSource.hpp"

namespace front {

namespace {
struct SharedMusicPlayer {
  platform::Ref<BGSoundScript> instance;
};
}  // namespace

BGSoundScript* BGSoundScript::Instance(platform::App& app) {
  return app.Context().Get<SharedMusicPlayer>().instance.Get();
}

void BGSoundScript::Awake() {
  platform::Ref<BGSoundScript>& instance = GetApp().Context().Get<SharedMusicPlayer>().instance;
  if (instance && instance.Get() != this) {
    // Silence the copy before it can take over the music channel, then remove it.
    if (platform::AudioSource* source = Source()) source->SetEnabled(false);
    GetScene().Destroy(GetObject());
    return;
  }
  instance = platform::RefTo(*this);
  GetScene().KeepAcrossLoads(GetObject());
  platform::AudioSource* source = Source();
  if (!source) return;
  source->Play();
  // Switched off in an earlier run: ready where the music button resumes it.
  if (GetApp().Store().GetInt(economy::SavedData::MUSIC_OFF_KEY) == 1) source->Pause();
}

platform::AudioSource* BGSoundScript::Source() const { return GetObject().GetComponent<platform::AudioSource>(); }

}  // namespace front
