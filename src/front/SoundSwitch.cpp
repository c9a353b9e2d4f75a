/*
 * The setting lives in the store as one integer, and both the audio backend and the label are
 * derived from it.
 */
#include "front/SoundSwitch.hpp"

#include "economy/SavedData.hpp"
#include "platform/App.hpp"
#include "platform/ui/Text.hpp"

namespace front {

void SoundSwitch::Apply(platform::App& app) { app.GetAudio().Backend().SetEffectsOn(IsOn(app)); }

// Only 1 means off, so any other stored value counts as on.
bool SoundSwitch::IsOn(platform::App& app) { return app.Store().GetInt(economy::SavedData::SOUND_OFF_KEY) != 1; }

void SoundSwitch::Toggle() {
  platform::App& app = GetApp();
  // Written before Apply, which reads the store again.
  app.Store().SetInt(economy::SavedData::SOUND_OFF_KEY, IsOn(app) ? 1 : 0);
  Apply(app);
}

void SoundSwitch::Show() {
  if (label) label->SetText(IsOn(GetApp()) ? kOnLabel : kOffLabel);
}

}  // namespace front
