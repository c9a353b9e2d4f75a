#pragma once
// The cue-ball launcher of the online match. Aiming, the ghost ball and ball in hand come from the
// shared base; a shot and a placement do not touch the ball here but go to the room service
// through the match manager (the shot as the cue's platform::Shot), and every device, this one
// included, strikes the ball from the service's echo. The raw pointer point does not scale along
// z. The cue stick shows only while this device's player has the turn.
#include "shot/WhiteBallLauncherBase.hpp"

namespace online {

class GameManager;

class WhiteBallLauncher : public shot::WhiteBallLauncherBase {
 public:
  void Launch(float magnitude) override;
  bool LocalPlayerHasFreeBall() override;
  // The shot clock ran out while the ball was carried.
  void PutDownWhereItIs() { PutDown(); }

  void Start() override;
  void Update() override;

 protected:
  float RawZScale() const override { return 1.0f; }
  platform::LineRenderer* FindGuideLine() override;
  void BeforeAimingStep() override;
  void PutDown() override;

 private:
  void ClearAim();
  // Shown only while this device's player has the turn, at the cue ball, turned along the aim.
  void PlaceCue();

  platform::Ref<GameManager> manager;
};

}  // namespace online
