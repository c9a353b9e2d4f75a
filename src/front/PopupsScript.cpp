/*
 * Shows and hides the settings popup by looking it up by name on each call, so no reference is
 * kept between calls.
 */
#include "front/PopupsScript.hpp"

#include <string>

#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"

namespace front {

void PopupsScript::SettingsOn() {
  if (platform::GameObject* options = Options()) options->SetActive(true);
}

void PopupsScript::SettingsOff() {
  if (platform::GameObject* options = Options()) options->SetActive(false);
}

platform::GameObject* PopupsScript::Options() const {
  platform::GameObject* canvas = GetScene().Find(kCanvasName);
  platform::GameObject* options = canvas ? canvas->FindChild(kOptionsName) : nullptr;
  // Covers a missing canvas as well as a missing child; callers then do nothing.
  if (!options) GetLog().Warning(std::string("no \"") + kOptionsName + "\" under \"" + kCanvasName + "\" here");
  return options;
}

}  // namespace front
