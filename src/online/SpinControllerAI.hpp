#pragma once
// The spin picker of the online match (the AI suffix runs the other way for the spin pair): it
// serves the online launcher and takes presses only while the local player has the turn, so spin
// set out of turn does nothing. The balls reset it at the first contact of every shot.
#include "shot/SpinPickerBase.hpp"

namespace online {

class WhiteBallLauncher;

class SpinControllerAI : public shot::SpinPickerBase {
 protected:
  shot::WhiteBallLauncherBase* Launcher() override;
  void FindLauncher() override;
  bool MayPress() override;

 private:
  platform::Ref<WhiteBallLauncher> launcher;
};

}  // namespace online
