#pragma once
// The spin picker of the match against the computer (it serves WhiteBallLauncherAI); presses
// count only while the human seat holds the turn. The balls and the computer's shot reset it
// through SpinController::Instance.
#include "shot/SpinPickerBase.hpp"

namespace platform {
class App;
}

namespace shot {

class WhiteBallLauncherAI;

class SpinController : public SpinPickerBase {
 public:
  platform::Ref<WhiteBallLauncherAI> cueControllerScript;

  // The registered picker of this device, or nullptr when there is none (or it is gone).
  static SpinController* Instance(platform::App& app);

  void Awake() override;

 protected:
  WhiteBallLauncherBase* Launcher() override;
  void FindLauncher() override;
  bool MayPress() override;
};

}  // namespace shot
