#pragma once
// The aim each player sees of the other's. While this device's player aims (their turn, the balls
// still, the cue ball not carried, an aim shown), the shot the cue would play now (heading, the
// power slider's speed, the tip) goes to the service as AimPreview_RPC: only when it changed, at
// most MatchCalls::kPreviewsPerSecond, and once more after it has stood still kSettleSeconds, in
// case the service dropped the last one. Never while the balls roll. The service relays the
// shooter's previews to the other device, where they arrive here and are shown smoothly
// (AimSmoothing) by the launcher: the other player's cue, guide line and ghost ball.
// Nothing here is refereed: a preview changes nothing of the match.
#include <cstdint>
#include <optional>

#include "online/AimSmoothing.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/net/protocol/NetValue.hpp"
#include "platform/physics/solver/Shot.hpp"

namespace online {

class GameManager;
class Table;
class WhiteBallLauncher;

class AimPreview : public platform::Component {
 public:
  static constexpr double kSettleSeconds = 0.5;

  // Previews sent, and previews dropped: late (the turn has gone), not the shooter's, or no shot
  // a cue plays.
  std::int32_t sent = 0;
  std::int32_t dropped = 0;

  // The other player's aim as shown now; empty while they are not aiming.
  std::optional<platform::Shot> Shown() const;

  void AimPreview_RPC(float heading, float speed, float tipX, float tipY);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  // The aim of this device's player to send now, if they are aiming.
  std::optional<platform::NetArgs> LocalAim() const;
  bool OtherPlayerAims() const;
  void Send(const platform::NetArgs& args, double now);

  platform::Ref<GameManager> manager;
  platform::Ref<Table> table;
  platform::Ref<WhiteBallLauncher> launcher;
  AimSmoothing shown;
  platform::NetArgs lastSent;
  double sentAt = -1.0e9;
  bool settled = false;
};

}  // namespace online
