#pragma once
// SpinControllerAI is the online match's spin picker: for the spin pair the AI suffix runs the
// other way (SpinController serves the match against the computer). It serves the online
// launcher and takes presses only while the local player has the turn, so spin set out of turn
// does nothing. The balls reset it at the first contact of every shot.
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
