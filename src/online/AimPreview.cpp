/*
 * Sends this player's aim to the other device and takes in the other player's. Update drives the
 * sending side: LocalAim builds the call's arguments, and Send records what went out and when. On
 * the receiving side AimPreview_RPC checks each preview and feeds the smoothing, which Shown reads
 * at the current time.
 */
#include "online/AimPreview.hpp"

#include "match/MatchTags.hpp"
#include "online/GameManager.hpp"
#include "online/Table.hpp"
#include "online/WhiteBallLauncher.hpp"
#include "platform/App.hpp"
#include "platform/core/Scene.hpp"
#include "platform/net/NetworkClient.hpp"
#include "platform/net/NetworkView.hpp"
#include "platform/ui/Slider.hpp"
#include "referee/MatchCalls.hpp"
#include "shot/PowerCurve.hpp"

namespace online {

using referee::MatchCalls;

namespace {
constexpr double kSendSeconds = 1.0 / MatchCalls::kPreviewsPerSecond;

}  // namespace

void AimPreview::Awake() {
  if (auto* view = GetObject().GetComponent<platform::NetworkView>())
    view->RegisterRpc(MatchCalls::kAimPreview, *this, &AimPreview::AimPreview_RPC);
}

void AimPreview::Start() {
  const platform::Scene& scene = GetScene();
  if (auto* found = scene.FindObjectOfType<GameManager>()) manager = platform::RefTo(*found);
  if (auto* found = scene.FindObjectOfType<Table>()) table = platform::RefTo(*found);
  if (auto* found = scene.FindObjectOfType<WhiteBallLauncher>()) launcher = platform::RefTo(*found);
}

void AimPreview::Update() {
  // Dropping the old aim here means the next turn's first preview appears where it is, not gliding
  // from the last turn's aim.
  if (!OtherPlayerAims()) shown.Clear();
  const std::optional<platform::NetArgs> aim = LocalAim();
  if (!aim) {
    // With lastSent empty, the next aim goes out even if it equals the one sent before the break.
    lastSent.clear();
    return;
  }
  const double now = GetApp().GetClock().Now();
  if (now - sentAt < kSendSeconds) return;
  // A change made inside the send interval is not lost: it still differs from lastSent on a later
  // frame. For an aim sent at 10.0 s and then held, the repeat goes out at 10.5 s and settled
  // blocks further ones until the aim changes.
  if (*aim != lastSent) {
    settled = false;
    Send(*aim, now);
  } else if (!settled && now - sentAt >= kSettleSeconds) {
    settled = true;
    Send(*aim, now);
  }
}

std::optional<platform::NetArgs> AimPreview::LocalAim() const {
  if (!manager || !manager->LocalHasTurn() || !table || !table->allBallsAreStill || !launcher) return std::nullopt;
  if (launcher->freeBall || !launcher->AimShown()) return std::nullopt;
  platform::GameObject* power = GetScene().FindWithTag(match::MatchTags::kLaunchSlider);
  // Without a slider the preview still carries heading and tip, with the speed the power curve
  // gives for 0.
  const auto* slider = power ? power->GetComponent<platform::Slider>() : nullptr;
  const float speed = shot::PowerCurve::Speed(slider ? slider->Value() : 0.0f, GameManager::kMaxShotSpeed);
  return MatchCalls::ShotArgs(launcher->AimedShot(speed));
}

void AimPreview::Send(const platform::NetArgs& args, double now) {
  lastSent = args;
  sentAt = now;
  ++sent;
  if (auto* view = GetObject().GetComponent<platform::NetworkView>())
    view->Call(MatchCalls::kAimPreview, platform::Delivery::Service, args);
}

bool AimPreview::OtherPlayerAims() const {
  return manager && manager->Playing() && manager->State().turn != manager->localNumber && !manager->shotInFlight;
}

void AimPreview::AimPreview_RPC(float heading, float speed, float tipX, float tipY) {
  const platform::Shot shot{.heading = heading, .speed = speed, .tipX = tipX, .tipY = tipY};
  // Zero stands for no known shooter, so it is ruled out before the comparison with the call's
  // sender.
  const std::int32_t shooter = manager ? manager->ActorOf(manager->State().turn) : 0;
  const bool fromShooter = shooter != 0 && GetApp().Network().CallSender() == shooter;
  if (!OtherPlayerAims() || !fromShooter || !referee::MatchReferee::Playable(shot)) {
    ++dropped;
    GetLog().Debug("dropped an aim preview that is not the other player's aim now");
    return;
  }
  shown.Add(shot, GetApp().GetClock().Now());
}

std::optional<platform::Shot> AimPreview::Shown() const {
  // Tested again here because a caller may ask after the turn has changed but before Update has
  // cleared the aim.
  if (!OtherPlayerAims()) return std::nullopt;
  return shown.At(GetApp().GetClock().Now());
}

}  // namespace online
