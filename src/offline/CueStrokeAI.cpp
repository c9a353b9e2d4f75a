/*
 * Moves the cue stick once a frame in one of three ways: laid on the cue ball for the seat that is
 * aiming, run through a short timed stroke after a launch, or hidden. Aiming stores the stick's
 * place, rotation and drawn-back spot, and the stroke plays from those stored values, because by
 * then the ball has left and the person's seat has parked the cue. A running stroke takes
 * precedence over aiming.
 */
#include "offline/CueStrokeAI.hpp"

#include <algorithm>

#include "match/ShotReplay.hpp"
#include "offline/GameManagerAI.hpp"
#include "offline/PlayerAI.hpp"
#include "offline/TableAI.hpp"
#include "offline/WhiteBallLauncherAI.hpp"
#include "platform/App.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace offline {

namespace {
template <class T>
platform::Ref<T> FindRef(const platform::Scene& scene) {
  T* found = scene.FindObjectOfType<T>();
  return found ? platform::RefTo(*found) : platform::Ref<T>();
}
}  // namespace

void CueStrokeAI::Start() {
  const platform::Scene& scene = GetScene();
  if (platform::GameObject* stick = scene.FindWithTag("Cue")) cue = stick->Handle();
  for (PlayerAI* seat : scene.FindObjectsOfType<PlayerAI>())
    (seat->isLocal ? human : computer) = platform::RefTo(*seat);
  table = FindRef<TableAI>(scene);
  manager = FindRef<GameManagerAI>(scene);
  launcher = FindRef<WhiteBallLauncherAI>(scene);
  if (platform::Transform* sprite = Stick()) rest = sprite->LocalPosition();
}

void CueStrokeAI::LateUpdate() {
  if (!cue || !human) return;
  const bool launched = human->launched || (computer && computer->launched);
  // A seat's launched flag stays up until its shot is judged, so the stroke starts on the change
  // from false to true; testing the flag itself would restart it frame after frame.
  const bool launchedNow = launched && !wasLaunched;
  wasLaunched = launched;
  // Without an earlier aim the stored place is still the origin, so no stroke is played.
  if (launchedNow && aimedOnce) BeginStroke();
  if (strokeStarted >= 0.0) {
    StrokeStep();
  } else if (const PlayerAI* seat = Aiming()) {
    Aim(*seat);
  } else {
    Show(false);
  }
}

PlayerAI* CueStrokeAI::Aiming() const {
  const bool still = table && table->allBallsAreStill;
  const bool playing = manager && manager->gameStarted;
  const bool carrying = launcher && launcher->freeBall;
  if (!playing || !still || carrying || match::ShotReplay::Running(GetScene())) return nullptr;
  // The person's seat counts while it has no shown aim; a seat with one is picked up by the loop
  // below. LateUpdate has already made sure that human is set.
  if (human->HasTurn() && !human->launched && !human->shownAim) return human.Get();
  for (PlayerAI* seat : {human.Get(), computer.Get()}) {
    if (seat && seat->HasTurn() && !seat->launched && seat->shownAim) return seat;
  }
  return nullptr;
}

// The person's seat turns the stick and draws it back itself; a computer's shown aim is laid on
// here. Either way the stick is kept on the cue ball wherever that is.
void CueStrokeAI::Aim(const PlayerAI& seat) {
  if (seat.shownAim) {
    cue->GetTransform().SetEulerAngles({0.0f, -seat.shownAim->heading, 0.0f});
    if (platform::Transform* sprite = Stick())
      sprite->SetLocalPosition(rest - platform::Vec3(PlayerAI::kCueDrawBack * seat.shownAim->drawBack, 0.0f, 0.0f));
  }
  if (launcher) cue->GetTransform().SetPosition(launcher->GetTransform().Position());
  aimedFrom = cue->GetTransform().Position();
  aimedRotation = cue->GetTransform().LocalRotation();
  if (platform::Transform* sprite = Stick()) drawnBack = sprite->LocalPosition();
  aimedOnce = true;
  Show(true);
}

void CueStrokeAI::BeginStroke() { strokeStarted = GetApp().GetClock().Now(); }

void CueStrokeAI::StrokeStep() {
  const double elapsed = GetApp().GetClock().Now() - strokeStarted;
  if (elapsed >= kStrokeSeconds) {
    // Back at rest, so the next turn draws back from the same place.
    if (platform::Transform* sprite = Stick()) sprite->SetLocalPosition(rest);
    strokeStarted = -1.0;
    Show(false);
    return;
  }
  const float t = static_cast<float>(std::clamp(elapsed / kStrokeSeconds, 0.0, 1.0));
  // Written again at each step, because PlayerAI::LaunchBall moves the cue to its parking height
  // when the person shoots.
  cue->GetTransform().SetPosition(aimedFrom);
  cue->GetTransform().SetLocalRotation(aimedRotation);
  const platform::Vec3 through = rest + platform::Vec3(kFollowThrough, 0.0f, 0.0f);
  // Straight line from the drawn-back spot to the follow-through point. Drawn back 0.4 behind
  // rest, the stick is at -0.4 + 0.65 * 0.5 = -0.075 from rest after 0.06 s.
  if (platform::Transform* sprite = Stick()) sprite->SetLocalPosition(drawnBack + (through - drawnBack) * t);
  Show(true);
}

void CueStrokeAI::Show(bool on) {
  shown = on;
  for (platform::SpriteRenderer* sprite : cue->GetComponentsInChildren<platform::SpriteRenderer>(true)) {
    sprite->SetEnabled(on);
  }
}

platform::Transform* CueStrokeAI::Stick() const {
  if (!cue) return nullptr;
  platform::SpriteRenderer* sprite = cue->GetComponentInChildren<platform::SpriteRenderer>(true);
  return sprite ? &sprite->GetTransform() : nullptr;
}

}  // namespace offline
