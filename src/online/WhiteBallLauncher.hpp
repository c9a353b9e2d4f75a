#pragma once
// The cue-ball launcher of the online match. Aiming, the ghost ball and ball in hand come from the
// shared base; a shot and a placement do not touch the ball here but go to the room service
// through the match manager (the shot as the cue's platform::Shot), and every device, this one
// included, strikes the ball from the service's echo. The raw pointer point does not scale along
// z. The cue stick shows while this device's player has the turn, drawn back by the power slider;
// while the other player aims it shows their aim as their previews give it (AimPreview): their
// cue, guide line and ghost ball.
#include "shot/WhiteBallLauncherBase.hpp"

namespace online {

class AimPreview;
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
  void ShowOtherPlayersAim();
  // At the cue ball, turned along the aim and drawn back by its power: this device's player's
  // while they have the turn, the other player's while they aim; hidden otherwise.
  void PlaceCue();

  platform::Ref<GameManager> manager;
  platform::Ref<AimPreview> preview;
  // The other player's aim is shown, at this share of full power.
  bool showingOther = false;
  float otherPower = 0.0f;
  platform::Vec3 stickRest{0.0f};
};

}  // namespace online
