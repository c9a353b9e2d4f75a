#include "shot/FirstMatchGuide.hpp"

#include <algorithm>
#include <string>

#include "match/MatchTags.hpp"
#include "match/ShotReplay.hpp"
#include "match/TableRules.hpp"
#include "match/TurnDisplay.hpp"
#include "platform/App.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/render/Animator.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "shot/PowerSliderBase.hpp"
#include "shot/SpinButtonBase.hpp"
#include "shot/WhiteBallLauncherBase.hpp"

namespace shot {

using platform::Vec2;

namespace {

// What the spin button's big ball plays as the pad opens (SpinButtonBase::Open).
constexpr const char* kSpinOpenState = "CueSpinFade";

std::int32_t Bit(Hint hint) { return std::int32_t{1} << static_cast<int>(hint); }

std::int32_t DoneBits(platform::KeyValueStore& store) { return store.GetInt(FirstMatchGuide::kDoneKey); }

}  // namespace

const HintLine& FirstMatchGuide::Line(Hint hint) { return kHints[static_cast<std::size_t>(hint)]; }

bool FirstMatchGuide::IsDone(platform::KeyValueStore& store, Hint hint) { return (DoneBits(store) & Bit(hint)) != 0; }

bool FirstMatchGuide::AnyDone(platform::KeyValueStore& store) { return DoneBits(store) != 0; }

void FirstMatchGuide::ShowAgain(platform::KeyValueStore& store) { store.SetInt(kDoneKey, 0); }

void FirstMatchGuide::Start() {
  platform::Scene& scene = GetScene();
  if (auto* found = scene.FindObjectOfType<WhiteBallLauncherBase>()) launcher = platform::RefTo(*found);
  if (platform::GameObject* slider = scene.FindWithTag(match::MatchTags::kLaunchSlider)) {
    if (auto* found = slider->GetComponent<PowerSliderBase>()) power = platform::RefTo(*found);
  }
  if (auto* found = scene.FindObjectOfType<SpinButtonBase>()) spin = platform::RefTo(*found);
  if (auto* found = scene.FindObjectOfType<match::TurnDisplay>()) turnDisplay = platform::RefTo(*found);
  for (const platform::SphereCollider* sphere : scene.FindObjectsOfType<platform::SphereCollider>()) {
    platform::Rigidbody* body = sphere->AttachedRigidbody();
    if (!sphere->IsTrigger() && body) balls.push_back(platform::RefTo(*body));
  }
  Show(std::nullopt);
}

void FirstMatchGuide::LateUpdate() {
  const bool ready = Ready();
  Watch(ready);
  Show(ready && !BannerUp() ? Due() : std::nullopt);
}

bool FirstMatchGuide::BannerUp() const {
  return turnDisplay && turnDisplay->bannerPanel && turnDisplay->bannerPanel->ActiveSelf();
}

bool FirstMatchGuide::Ready() const {
  const match::MatchState& state = board.In(GetScene());
  if (state.winner != match::MatchState::kNoSeat || !state.LocalSeatHasTurn()) return false;
  if (match::ShotReplay::Running(GetScene())) return false;
  return std::none_of(balls.begin(), balls.end(), [](const platform::Ref<platform::Rigidbody>& ball) {
    return ball && match::TableRules::IsMoving(ball->Velocity());
  });
}

bool FirstMatchGuide::CallAsked() const {
  return std::any_of(callButtons.begin(), callButtons.end(),
                     [](const platform::Ref<platform::GameObject>& button) { return button && button->ActiveSelf(); });
}

// A press on the cloth counts once it is let go, and a pull on POWER once it is released: the shot
// it fires sets the balls rolling within the frame of the release.
void FirstMatchGuide::Watch(bool ready) {
  if (launcher) {
    if (ready && launcher->mouseDown) aimPressed = true;
    if (aimPressed && !launcher->mouseDown) MarkDone(Hint::Aim);
  }
  if (power) {
    if (ready && power->dragging) powerPulled = true;
    if (powerPulled && !power->dragging) MarkDone(Hint::Power);
  }
  if (!ready) return;
  if (spin && spin->anim && spin->anim->CurrentState() == kSpinOpenState) MarkDone(Hint::Spin);
  if (CallAsked() && board.In(GetScene()).calledPocket != match::MatchState::kNoPocket) MarkDone(Hint::CallBlack);
}

void FirstMatchGuide::MarkDone(Hint hint) {
  if (hint == Hint::Aim) aimPressed = false;
  if (hint == Hint::Power) powerPulled = false;
  platform::KeyValueStore& store = GetApp().Store();
  if (!IsDone(store, hint)) store.SetInt(kDoneKey, DoneBits(store) | Bit(hint));
}

// The black's call comes first while it is asked and not made; the shot's hints follow one
// another in order.
std::optional<Hint> FirstMatchGuide::Due() const {
  platform::KeyValueStore& store = GetApp().Store();
  const bool uncalled = board.In(GetScene()).calledPocket == match::MatchState::kNoPocket;
  if (CallAsked() && uncalled && !IsDone(store, Hint::CallBlack)) return Hint::CallBlack;
  for (const Hint hint : {Hint::Aim, Hint::Power, Hint::Spin}) {
    if (!IsDone(store, hint)) return hint;
  }
  return std::nullopt;
}

void FirstMatchGuide::Show(std::optional<Hint> hint) {
  const std::optional<Spot> spot = hint ? SpotFor(*hint) : std::nullopt;
  showing = spot ? hint : std::nullopt;
  if (!box) return;
  if (box->GetObject().ActiveSelf() != showing.has_value()) box->GetObject().SetActive(showing.has_value());
  if (!showing) return;
  const HintLine& line = Line(*showing);
  box->SetSizeDelta({line.width, kBoxHeight});
  if (text) text->SetText(line.text);
  PlaceAt(*spot);
}

// Beside the control: right of the POWER slider's foot, where its handle rests (and clear of the
// cue ball's break spot), left of the spin button; the aim and the call below the top slot, above
// the cloth. Null while the control is missing from the scene.
std::optional<FirstMatchGuide::Spot> FirstMatchGuide::SpotFor(Hint hint) const {
  const float gap = kGap * (box && box->RootCanvas() ? box->RootCanvas()->ScaleFactor() : 1.0f);
  switch (hint) {
    case Hint::Aim:
    case Hint::CallBlack: {
      if (!topSlot) return std::nullopt;
      const platform::Rect slot = topSlot->ScreenBounds();
      return Spot{.screen = {slot.x + 0.5f * slot.width, slot.y + slot.height + gap}, .pivot = {0.5f, 1.0f}};
    }
    case Hint::Power: {
      const auto* slider = power ? power->GetObject().GetComponent<platform::RectTransform>() : nullptr;
      if (!slider) return std::nullopt;
      const platform::Rect rect = slider->ScreenBounds();
      return Spot{.screen = {rect.x + rect.width + gap, rect.y + rect.height}, .pivot = {0.0f, 0.0f}};
    }
    case Hint::Spin: {
      const platform::Camera* camera = platform::Camera::Main(GetScene());
      const auto* ball = spin ? spin->GetObject().GetComponent<platform::SphereCollider>() : nullptr;
      if (!camera || !ball) return std::nullopt;
      const platform::WorldSphere shape = ball->WorldShape();
      const Vec2 centre = camera->WorldToScreen(shape.centre);
      const float radius = shape.radius * camera->PixelsPerUnit();
      return Spot{.screen = {centre.x - radius - gap, centre.y}, .pivot = {1.0f, 0.5f}};
    }
  }
  return std::nullopt;
}

// The box's corner, in its parent's units, so that its pivot lands on the spot; then pushed back
// inside the parent (the canvas keeps that inside the safe area).
void FirstMatchGuide::PlaceAt(const Spot& spot) {
  const platform::RectTransform* parent = box->ParentRect();
  if (!parent) return;
  const platform::Rect area = parent->LocalRect();
  const Vec2 size = box->SizeDelta();
  Vec2 corner = parent->ScreenToLocal(spot.screen) - spot.pivot * size;
  corner.x = std::clamp(corner.x, area.x + kGap, std::max(area.x + kGap, area.x + area.width - size.x - kGap));
  corner.y = std::clamp(corner.y, area.y + kGap, std::max(area.y + kGap, area.y + area.height - size.y - kGap));
  box->SetAnchoredPosition(corner - Vec2(area.x, area.y));
}

}  // namespace shot
