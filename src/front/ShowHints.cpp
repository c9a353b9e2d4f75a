/*
 * The store is the only link between the two methods: Update asks it again every frame, so the
 * label follows a press unprompted.
 */
#include "front/ShowHints.hpp"

#include "platform/App.hpp"
#include "platform/ui/Text.hpp"
#include "shot/FirstMatchGuide.hpp"

namespace front {

void ShowHints::Press() { shot::FirstMatchGuide::ShowAgain(GetApp().Store()); }

void ShowHints::Update() {
  if (label) label->SetText(shot::FirstMatchGuide::AnyDone(GetApp().Store()) ? kLabel : kPendingLabel);
}

}  // namespace front
