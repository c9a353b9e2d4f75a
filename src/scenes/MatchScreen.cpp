#include "scenes/MatchScreen.hpp"

#include "ads/AdsSecondary.hpp"
#include "economy/AvatarManager.hpp"
#include "economy/Bank.hpp"
#include "match/MatchTags.hpp"
#include "match/RailCopy.hpp"
#include "match/RollingScript.hpp"
#include "platform/App.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/ClipLibrary.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/physics/TableGeometry.hpp"
#include "platform/render/Animator.hpp"
#include "platform/render/BallRenderer.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/render/PictureLibrary.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/TableDressing.hpp"
#include "scenes/MenuKit.hpp"
#include "shot/Cue.hpp"
#include "shot/LineCollider.hpp"
#include "shot/SpinButtonBase.hpp"
#include "shot/SpinPickerBase.hpp"
#include "shot/WhiteBallLauncherBase.hpp"
#include "shot/WhiteBallOutline.hpp"

namespace scenes {

using namespace platform;
using namespace platform::ui;
using match::BallColor;
using match::BallKind;
using G = TableGeometry;

namespace {

// The view: the table filling the screen below the seats' panels (a ball 26 pixels across at
// 1280x720), the power slider to its left; in the right margin over the rail, beside the fine-aim
// strip, the spin button and below the strip the spin pad; the return rail along the bottom rail.
constexpr float kViewSize = 4.13f;
constexpr Vec3 kEye{0.06f, 20.0f, 0.57f};
constexpr Vec3 kSpinPad{6.52f, 1.0f, -2.21f};
// The pad's pictures and reach are drawn at this scale, to fit the margin.
constexpr float kSpinPadScale = 0.43f;
constexpr Vec3 kSpinButton{6.52f, 1.0f, 1.83f};
constexpr float kSpinButtonSize = 0.68f;
constexpr Vec3 kRailStart{3.74f, 0.15f, -3.26f};
constexpr float kRailEndX = -5.09f;

// Drawing order in the world above the balls: the cue, then the pad.
constexpr int kCueOrder = 40;
constexpr int kPadOrder = 50;

// Pocket numbers follow the outward push each pocket gives: 1 at +x+z, 2 at +x-z, 3 at -x-z,
// 4 at -x+z, 5 the +z side pocket, 6 the -z side pocket.
int PocketNumber(const PocketPlace& place) {
  if (!place.corner) return place.z > 0 ? 5 : 6;
  if (place.x > 0) return place.z > 0 ? 1 : 2;
  return place.z > 0 ? 4 : 3;
}

Animator& Fading(GameObject& object, const char* show, const char* hide, float dim, float bright) {
  auto& animator = object.AddComponent<Animator>();
  animator.AddState(AnimatorState::Fade(show, dim, bright, 0.25f));
  animator.AddState(AnimatorState::Fade(hide, bright, dim, 0.25f));
  animator.Play(hide);
  return animator;
}

}  // namespace

Vec2 MatchScreen::CanvasPoint(Vec3 world) {
  const float ppu = 720.0f / (2.0f * kViewSize);
  return {640.0f + (world.x - kEye.x) * ppu, 360.0f + (world.z - kEye.z) * ppu};
}

void MatchScreen::Camera(Scene& scene) {
  GameObject& eye = scene.CreateObject("Main Camera");
  eye.SetTag("MainCamera");
  eye.GetTransform().SetPosition(kEye);
  eye.AddComponent<platform::Camera>().orthographicSize = kViewSize;
}

ClothMaterials MatchScreen::DressTable(GameObject& table, MatchParts& parts) {
  const ClothMaterials cloths = ClothMaterials::Make();
  TableDressing::Dress(table, parts.pictures, cloths.blue);
  return cloths;
}

std::vector<CallButton> MatchScreen::CallButtons(Scene& scene, GameObject& canvas, const TableParts& table) {
  std::vector<CallButton> made;
  for (const TablePocket& pocket : table.pockets) {
    const PocketPlace& place = G::kPockets[static_cast<std::size_t>(pocket.id - 1)];
    const int id = PocketNumber(place);
    const Vec3 hole = pocket.mouth->GetTransform().Position();
    // The call button sits over the pocket, nudged onto the cloth so it stays on screen.
    const Vec3 inward{place.x > 0 ? -0.6f : 0.6f, 0.0f, place.z > 0 ? -0.55f : 0.55f};
    const Vec2 at = CanvasPoint(hole + Vec3(place.corner ? inward.x : 0.0f, 0.0f, inward.z));
    Button& call = MakeButton(scene, canvas,
                              {.name = "Call Pocket " + std::to_string(id),
                               .rect = RectSpec::Anchored({0, 0}, at - Vec2(45, 20), {90, 40}),
                               .label = "CALL",
                               .color = {0.95f, 0.62f, 0.12f, 1.0f},
                               .cornerRadius = 10,
                               .labelStyle = {.size = 20, .align = HorizontalAlign::Center, .bold = true}});
    made.push_back({.id = id, .mouth = pocket.mouth, .button = &call});
  }
  return made;
}

void MatchScreen::DressBall(Scene& scene, MatchParts& parts, const TableBall& made) {
  GameObject& ball = *made.object;
  auto& look = ball.AddComponent<BallRenderer>();
  look.look = BallLook::Standard(static_cast<int>(made.color), static_cast<int>(made.kind));
  look.sortingOrder = kBallOrder;
  if (made.color != BallColor::white) {
    auto& prediction = ball.AddComponent<LineRenderer>();
    prediction.startWidth = prediction.endWidth = 0.03f;
    prediction.startColor = prediction.endColor = {1.0f, 1.0f, 1.0f, 0.8f};
    prediction.sortingOrder = kLineOrder;
    GameObject& warning = scene.CreateObject("Warning", &ball);
    warning.GetTransform().SetLocalScale(Vec3(1.6f));
    auto& sign = warning.AddComponent<SpriteRenderer>();
    sign.picture = parts.pictures.Get("WarningSign");
    sign.sortingOrder = kSignOrder;
  }
  ball.AddComponent<AudioSource>();
}

LauncherParts MatchScreen::LauncherObjects(Scene& scene, MatchParts& parts, GameObject& whiteBall) {
  GameObject& ghost = scene.CreateObject(shot::WhiteBallOutline::kObjectName);
  auto& ghostLook = ghost.AddComponent<SpriteRenderer>();
  ghostLook.picture = parts.pictures.Get("GhostBall");
  ghostLook.size = Vec2(static_cast<float>(G::kBallDiameter));
  ghostLook.sortingOrder = kBallOrder;
  auto& reach = ghost.AddComponent<SphereCollider>();
  reach.SetTrigger(true);
  reach.SetRadius(kGhostReach);
  auto& deflection = ghost.AddComponent<LineRenderer>();
  deflection.startWidth = deflection.endWidth = 0.03f;
  deflection.sortingOrder = kLineOrder;
  ghost.AddComponent<shot::WhiteBallOutline>();

  GameObject& guide = scene.CreateObject(shot::WhiteBallLauncherBase::kGuideLineName);
  auto& guideLine = guide.AddComponent<LineRenderer>();
  guideLine.startWidth = guideLine.endWidth = 0.025f;
  guideLine.sortingOrder = kLineOrder;
  guide.AddComponent<shot::LineCollider>().isTrigger = true;

  GameObject& aimPoint = scene.CreateObject("Aim Point");

  GameObject& arrowsObject = scene.CreateObject("Arrows", &whiteBall);
  arrowsObject.GetTransform().SetLocalScale(Vec3(3.0f));
  auto& arrows = arrowsObject.AddComponent<SpriteRenderer>();
  arrows.picture = parts.pictures.Get("MoveArrows");
  arrows.sortingOrder = kSignOrder;
  // The grab area for ball in hand, on the cue ball itself so a press on it reaches the launcher.
  auto& grab = whiteBall.AddComponent<BoxCollider>();
  grab.SetTrigger(true);
  grab.SetSize({3.0f, 1.0f, 3.0f});
  grab.SetEnabled(false);
  return {.ghost = &ghost, .aimPoint = &aimPoint, .arrows = &arrows, .grab = &grab};
}

// The launcher's own sound source comes first; the ball's click is the last one.
void MatchScreen::SetUpLauncher(shot::WhiteBallLauncherBase& launcher, const LauncherParts& made, MatchParts& parts) {
  launcher.GetObject().AddComponent<AudioSource>();
  launcher.speed = kAimSpeed;
  launcher.outline = made.ghost->Handle();
  launcher.threshold = made.aimPoint->Handle();
  launcher.launchSound = parts.clips.Get(ClipLibrary::kCueStrike);
  launcher.arrows = RefTo(*made.arrows);
  launcher.trigger = RefTo(*made.grab);
  launcher.tableXLeft = static_cast<float>(G::kCentreMinX);
  launcher.tableXRight = static_cast<float>(G::kCentreMaxX);
  launcher.tableYUp = static_cast<float>(G::kCentreMaxZ);
  launcher.tableYDown = static_cast<float>(G::kCentreMinZ);
}

void MatchScreen::CueStick(Scene& scene, MatchParts& parts) {
  GameObject& stick = scene.CreateObject("Cue Stick");
  stick.SetTag(match::MatchTags::kCue);
  GameObject& spriteObject = scene.CreateObject("Cue Sprite", &stick);
  spriteObject.GetTransform().SetLocalPosition({-0.22f, 0.0f, 0.0f});
  auto& sprite = spriteObject.AddComponent<SpriteRenderer>();
  sprite.picture = parts.pictures.Get("Cue1");
  sprite.size = {7.0f, 0.17f};
  sprite.pivot = {1.0f, 0.5f};
  sprite.sortingOrder = kCueOrder;
  auto& cue = spriteObject.AddComponent<shot::Cue>();
  cue.cue1 = parts.pictures.Get("Cue1");
  cue.cue2 = parts.pictures.Get("Cue2");
  cue.cue3 = parts.pictures.Get("Cue3");
}

// The spin pad stays in the right margin, dimmed until the spin button opens it.
SpinPadParts MatchScreen::SpinPad(Scene& scene, MatchParts& parts) {
  GameObject& backdrop = scene.CreateObject("Spin Backdrop");
  backdrop.GetTransform().SetPosition(kSpinPad - Vec3(0.0f, 0.5f, 0.0f));
  auto& shade = backdrop.AddComponent<SpriteRenderer>();
  shade.picture = parts.pictures.Get("PanelDark");
  const Vec2 shadeSize = Vec2(3.5f, 4.1f) * kSpinPadScale;
  shade.size = shadeSize;
  shade.sortingOrder = kPadOrder;
  Fading(backdrop, "ChangeAlpha", "ChangeAlphaBackwards", 0.0f, 0.7f);
  auto& backdropCollider = backdrop.AddComponent<BoxCollider>();
  backdropCollider.SetTrigger(true);
  backdropCollider.SetSize({shadeSize.x, 0.1f, shadeSize.y});
  backdropCollider.SetEnabled(false);

  GameObject& big = scene.CreateObject(shot::SpinPickerBase::kBigBallName);
  big.GetTransform().SetPosition(kSpinPad);
  big.GetTransform().SetLocalScale(Vec3(kSpinPadScale));
  auto& picture = big.AddComponent<SpriteRenderer>();
  picture.picture = parts.pictures.Get("CueBallSpin");
  picture.size = Vec2(3.3f);
  picture.sortingOrder = kPadOrder + 1;
  Fading(big, "CueSpinFade", "CueSpinFadeOut", 0.45f, 1.0f);
  big.AddComponent<SphereCollider>().SetTrigger(true);
  big.GetComponent<SphereCollider>()->SetRadius(1.8f);
  GameObject& dot = scene.CreateObject("Spin Dot", &big);
  dot.GetTransform().SetLocalPosition({0.0f, 0.1f, 0.0f});
  auto& dotLook = dot.AddComponent<SpriteRenderer>();
  dotLook.picture = parts.pictures.Get("SpinDot");
  dotLook.size = Vec2(0.45f);
  dotLook.sortingOrder = kPadOrder + 2;
  GameObject& indicator = scene.CreateObject("Spin Indicator", &big);

  GameObject& button = scene.CreateObject("Spin Button");
  button.GetTransform().SetPosition(kSpinButton);
  auto& buttonLook = button.AddComponent<SpriteRenderer>();
  buttonLook.picture = parts.pictures.Get("CueBallSpin");
  buttonLook.size = Vec2(kSpinButtonSize);
  buttonLook.sortingOrder = kPadOrder;
  auto& buttonCollider = button.AddComponent<SphereCollider>();
  buttonCollider.SetTrigger(true);
  buttonCollider.SetRadius(0.5f * kSpinButtonSize);
  return {.backdrop = &backdrop, .big = &big, .dot = &dot, .indicator = &indicator, .button = &button};
}

void MatchScreen::WireSpin(shot::SpinPickerBase& picker, shot::SpinButtonBase& button, const SpinPadParts& made) {
  picker.circle1 = made.dot->Handle();
  picker.circle2 = made.indicator->Handle();
  picker.blackRect = made.backdrop->Handle();
  button.bigCueSpin = made.big->Handle();
  button.blackRect = made.backdrop->Handle();
}

void MatchScreen::ReturnRail(Scene& scene, const TableParts& table) {
  GameObject& rail = scene.CreateObject("Return Rail");
  GameObject& start = scene.CreateObject("Rail Start", &rail);
  start.GetTransform().SetPosition(kRailStart);
  auto& rolling = rail.AddComponent<match::RollingScript>();
  rolling.Pos = start.Handle();
  // The cue ball comes back to the table, so it has no copy on the rail.
  for (const scenes::TableBall& ball : table.balls) {
    if (ball.color == BallColor::white) continue;
    GameObject& copy = scene.CreateObject(ball.name, &rail);
    auto& look = copy.AddComponent<BallRenderer>();
    look.look = BallLook::Standard(static_cast<int>(ball.color), static_cast<int>(ball.kind));
    look.sortingOrder = kBallOrder;
    copy.AddComponent<match::RailCopy>().endX = kRailEndX;
    rolling.AllBalls.push_back(copy.Handle());
  }
}

Text& MatchScreen::Label(Scene& scene, GameObject& parent, const std::string& name, RectSpec rect, float size,
                         HorizontalAlign align) {
  return MakeText(scene, parent,
                  {.name = name, .rect = rect, .style = {.size = size, .align = align, .bold = true, .shadow = true}});
}

PanelParts MatchScreen::Panel(Scene& scene, MatchParts& parts, GameObject& canvas, int seat, BallKind kind) {
  const bool left = seat == 1;
  const Vec2 anchor{left ? 0.0f : 1.0f, 1.0f};
  Image& panel = MakeImage(scene, canvas,
                           {.name = "Player " + std::to_string(seat) + " Panel",
                            .rect = RectSpec::Anchored(anchor, {left ? 10.0f : -10.0f, -8}, {390, 118}),
                            .color = {0.02f, 0.08f, 0.06f, 0.85f},
                            .cornerRadius = 16});
  PanelParts made{.root = &panel.GetObject()};
  const Vec2 avatarAnchor{left ? 0.0f : 1.0f, 0.5f};
  made.timer = &MakeImage(scene, *made.root,
                          {.name = "Timer",
                           .rect = RectSpec::Anchored(avatarAnchor, {left ? 6.0f : -6.0f, 0}, {100, 100}),
                           .picture = parts.pictures.Get("Glow"),
                           .color = MenuKit::kGold,
                           .raycastTarget = false});
  made.avatar = &MakeImage(scene, *made.root,
                           {.name = "Avatar",
                            .rect = RectSpec::Anchored(avatarAnchor, {left ? 16.0f : -16.0f, 0}, {80, 80}),
                            .raycastTarget = false,
                            .preserveAspect = true});
  made.name = &Label(scene, *made.root, "Name",
                     RectSpec::Anchored({left ? 0.0f : 1.0f, 1.0f}, {left ? 112.0f : -112.0f, -14}, {260, 40}), 28,
                     left ? HorizontalAlign::Left : HorizontalAlign::Right);
  RectTransform& rackRect =
      MakeRect(scene, *made.root, "Rack " + std::to_string(seat),
               RectSpec::Anchored({left ? 0.0f : 1.0f, 0.0f}, {left ? 112.0f : -112.0f, 10}, {7 * 34.0f, 32}));
  made.rack = &rackRect.GetObject();
  for (int i = 0; i < 7; ++i) {
    const BallColor color = match::kGroupColors[i];
    const RectSpec slot = RectSpec::Anchored({0, 0.5f}, {static_cast<float>(i) * 34.0f, 0}, {30, 30});
    Image& empty =
        MakeImage(scene, *made.rack,
                  {.name = "Slot", .rect = slot, .picture = parts.pictures.Get("RackEmpty"), .raycastTarget = false});
    Image& icon = MakeImage(
        scene, empty.GetObject(),
        {.name = TablePiece::BallName(color, kind) + " Icon",
         .rect = RectSpec::Stretch(),
         .picture = parts.pictures.Get(PictureLibrary::RackIconName(static_cast<int>(color), static_cast<int>(kind))),
         .raycastTarget = false});
    made.slots.push_back({.color = color,
                          .icon = &icon,
                          .solid = parts.pictures.Get(PictureLibrary::RackIconName(static_cast<int>(color), 0)),
                          .stripe = parts.pictures.Get(PictureLibrary::RackIconName(static_cast<int>(color), 1))});
  }
  return made;
}

Slider& MatchScreen::PowerSlider(Scene& scene, GameObject& canvas) {
  Slider& slider = MakeSlider(scene, canvas,
                              {.name = "Power",
                               .rect = RectSpec::Anchored({0, 0.5f}, {22, -40}, {54, 420}),
                               .direction = SliderDirection::BottomToTop,
                               .handleSize = {64, 30}});
  slider.GetObject().SetTag(match::MatchTags::kLaunchSlider);
  Label(scene, canvas, "Power Label", RectSpec::Anchored({0, 0.5f}, {8, 190}, {90, 30}), 20, HorizontalAlign::Center)
      .SetText("POWER");
  return slider;
}

ScreenParts MatchScreen::Screen(Scene& scene, GameObject& canvas) {
  MakeImage(scene, canvas,
            {.name = "Prize Coin",
             .rect = RectSpec::TopCenter({-70, -18}, {40, 40}),
             .picture = MenuKit::Picture(scene, "Coin"),
             .raycastTarget = false,
             .preserveAspect = true});
  Text& prize = Label(scene, canvas, "Prize", RectSpec::TopCenter({30, -16}, {160, 44}), 32);
  prize.color = MenuKit::kGold;
  Text& info = MakeText(scene, canvas,
                        {.name = "Info",
                         .rect = RectSpec::TopCenter({0, -128}, {760, 48}),
                         .style = {.size = 30, .align = HorizontalAlign::Center, .bold = true, .outline = true}});
  info.GetObject().SetTag(match::MatchTags::kInfoText);
  GameObject& managerObject = scene.CreateObject("Game Manager");
  managerObject.AddComponent<economy::Bank>();
  auto& avatars = managerObject.AddComponent<economy::AvatarManager>();
  for (int i = 0; i < PictureLibrary::kAvatarCount; ++i) {
    avatars.avatars.push_back(MenuKit::Picture(scene, PictureLibrary::AvatarName(i)));
  }
  managerObject.AddComponent<ads::AdsSecondary>();
  Button& leave = MakeButton(scene, canvas,
                             {.name = "Leave",
                              .rect = RectSpec::Anchored({1, 0}, {-12, 10}, {130, 46}),
                              .label = "LEAVE",
                              .color = {0.62f, 0.16f, 0.16f, 1.0f},
                              .labelStyle = {.size = 22, .align = HorizontalAlign::Center, .bold = true}});
  return {.prize = &prize, .manager = &managerObject, .leave = &leave};
}

}  // namespace scenes
