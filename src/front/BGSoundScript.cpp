/*
 * Keeps one music object across scene loads through a reference held in the app's context. In
 * Awake the first instance claims that slot, and a later one mutes and destroys itself.
 */
#include "front/BGSoundScript.hpp"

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
  // Bound by reference, so the assignment further down fills the shared slot rather than a local
  // copy.
  platform::Ref<BGSoundScript>& instance = GetApp().Context().Get<SharedMusicPlayer>().instance;
  if (instance && instance.Get() != this) {
    // Silence the copy before it can take over the music channel, then remove it.
    if (platform::AudioSource* source = Source()) source->SetEnabled(false);
    GetScene().Destroy(GetObject());
    return;
  }
  instance = platform::RefTo(*this);
  GetScene().KeepAcrossLoads(GetObject());
  if (platform::AudioSource* source = Source()) source->Play();
}

platform::AudioSource* BGSoundScript::Source() const { return GetObject().GetComponent<platform::AudioSource>(); }

}  // namespace front
