#pragma once
// SpinController is the spin picker of the match against the computer, without the AI suffix its
// offline twins carry (the spin pair runs the other way: SpinControllerAI is the online one). It
// serves the launcher on "White Ball"; presses count only while the match state gives the turn to
// this device's seat. The balls and the computer's shot reset it through
// SpinController::Instance.
#include "match/BoardLink.hpp"
#include "shot/SpinPickerBase.hpp"

namespace platform {
class App;
}

namespace shot {

class SpinController : public SpinPickerBase {
 public:
  platform::Ref<WhiteBallLauncherBase> cueControllerScript;

  // The registered picker of this device, or nullptr when there is none (or it is gone).
  static SpinController* Instance(platform::App& app);

  void Awake() override;

 protected:
  WhiteBallLauncherBase* Launcher() override;
  void FindLauncher() override;
  bool MayPress() override;

 private:
  match::BoardLink board;
};

}  // namespace shot
