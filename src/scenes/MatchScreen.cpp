/*
 * Builds the parts of the match screen one function at a time and hands most of them back, so that
 * a scene can assemble them and attach its own components. World objects such as the balls, ghost,
 * cue and spin pad are drawn by sorting order, while canvas widgets are drawn in the order they
 * are made, which is why shades and covers come late. CanvasPoint and WorldPin tie positions in
 * the two spaces together. SetUpLauncher and WireSpin take the structs that LauncherObjects and
 * SpinPad return, so building comes before wiring.
 */
#include "scenes/MatchScreen.hpp"

#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <utility>

#include "ads/AdsSecondary.hpp"
#include "art/BallContrast.hpp"
#include "art/BallRenderer.hpp"
#include "art/GameClips.hpp"
#include "art/GamePictures.hpp"
#include "economy/AvatarManager.hpp"
#include "economy/Bank.hpp"
#include "economy/Cue.hpp"
#include "front/AudioPause.hpp"
#include "front/SoundSwitch.hpp"
#include "match/LeaveQuestion.hpp"
#include "match/MatchTags.hpp"
#include "match/RailCopy.hpp"
#include "match/RollingScript.hpp"
#include "match/ShotClockRing.hpp"
#include "match/ShotReplay.hpp"
#include "match/TurnDisplay.hpp"
#include "match/WinnerScreen.hpp"
#include "platform/App.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/ClipLibrary.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/physics/TableGeometry.hpp"
#include "platform/render/Animator.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/render/PictureLibrary.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/WorldPin.hpp"
#include "scenes/MenuKit.hpp"
#include "shot/LineCollider.hpp"
#include "shot/SpinButtonBase.hpp"
#include "shot/SpinDotMirror.hpp"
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
// 1280x720), the power slider to its left; the return rail along the bottom rail. The right
// margin holds a column pinned to the safe area's right edge (canvas units): the fine-aim strip
// along the edge, the spin button beside its top with "SPIN" under it, and the spin pad above
// LEAVE; narrow enough for the narrowest margin the screens leave (4:3).
constexpr float kViewSize = 4.13f;
// The camera's x and z decide which world point lies in the middle of the view. With 720 canvas
// units over twice 4.13 world units, one world unit is about 87.2 canvas units, so the world
// origin appears about 5 units left of the middle and 50 below it.
constexpr Vec3 kEye{0.06f, 20.0f, 0.57f};
constexpr float kPadHeight = 1.0f;
constexpr float kSpinButtonSize = 0.68f;
constexpr float kSpinPadSize = 3.3f;
constexpr Vec2 kBackdropSize{3.5f, 3.7f};
const RectSpec kSpinButtonPlace = RectSpec::Anchored({1, 1}, {-38, -150}, {46, 46});
const RectSpec kSpinLabelPlace = RectSpec::Anchored({1, 1}, {-36, -198}, {50, 20});
const RectSpec kSpinPadPlace = RectSpec::Anchored({1, 0}, {-6, 64}, {80, 80});
constexpr Vec3 kRailStart{3.74f, 0.15f, -3.26f};
constexpr float kRailEndX = -5.09f;

// Drawing order in the world above the balls: the cue, then the pad.
constexpr int kCueOrder = 40;
// The spin pad uses this order and the two above it: backdrop 50, ball 51, dot 52. A new layer
// between the cue and the pad belongs in 41 to 49.
constexpr int kPadOrder = 50;
constexpr Color kSideLabel{0.8f, 0.85f, 0.95f, 1.0f};

// Gives an object two opposite fades and starts the hiding one, so it settles at dim. For the
// backdrop that is 0, which is invisible; for the big spin ball it is 0.45, so the ball stays
// visible while the pad is closed.
Animator& Fading(GameObject& object, const char* show, const char* hide, float dim, float bright) {
  auto& animator = object.AddComponent<Animator>();
  animator.AddState(AnimatorState::Fade(show, dim, bright, 0.25f));
  animator.AddState(AnimatorState::Fade(hide, bright, dim, 0.25f));
  animator.Play(hide);
  return animator;
}

// The group's colours in the order of their numbers (1 to 7, 9 to 15), as the rack shows them.
std::array<BallColor, 7> ByNumber() {
  std::array<BallColor, 7> colors{};
  std::copy(std::begin(match::kGroupColors), std::end(match::kGroupColors), colors.begin());
  // The comparison uses the number of the solid ball in each colour. A striped ball's number is 8
  // higher than that of the solid in its colour, so one order serves both groups.
  std::sort(colors.begin(), colors.end(), [](BallColor a, BallColor b) {
    return art::BallLook::Standard(static_cast<int>(a), 0).number <
           art::BallLook::Standard(static_cast<int>(b), 0).number;
  });
  return colors;
}

}  // namespace

// Maps a point on the table to canvas units measured from the bottom left corner of a 1280 by 720
// canvas; world z goes up the screen and height is ignored. A point at x 1.06, z 0.57 is one unit
// right of the eye and gives about (727, 360). The result matches what is seen just while Camera
// uses the same kViewSize and kEye.
Vec2 MatchScreen::CanvasPoint(Vec3 world) {
  const float ppu = 720.0f / (2.0f * kViewSize);
  return {640.0f + (world.x - kEye.x) * ppu, 360.0f + (world.z - kEye.z) * ppu};
}

void MatchScreen::Camera(Scene& scene) {
  GameObject& eye = scene.CreateObject("Main Camera");
  eye.SetTag("MainCamera");
  eye.GetTransform().SetPosition(kEye);
  // Inside the class the name Camera means this method, so the component type needs its platform::
  // prefix.
  eye.AddComponent<platform::Camera>().orthographicSize = kViewSize;
}

art::ClothMaterials MatchScreen::DressTable(GameObject& table, MatchParts& parts) {
  // Just the blue cloth goes on the table here; the whole set is returned so that the caller has
  // the others at hand.
  art::ClothMaterials cloths = art::ClothMaterials::Make();
  art::TableDressing::Dress(table, parts.pictures, cloths.blue);
  return cloths;
}

// Makes one CALL button for each pocket, in the order of table.pockets. Each entry keeps the id
// and the mouth beside the button, so a caller can tie a press to its pocket without a search.
std::vector<CallButton> MatchScreen::CallButtons(Scene& scene, GameObject& canvas, const TableParts& table) {
  std::vector<CallButton> made;
  for (const TablePocket& pocket : table.pockets) {
    // Pocket ids start at 1 and kPockets at 0. An id of 0 would turn into a huge index through the
    // cast.
    const PocketPlace& place = G::kPockets[static_cast<std::size_t>(pocket.id - 1)];
    const Vec3 hole = pocket.mouth->GetTransform().Position();
    // The call button sits over the pocket, nudged onto the cloth so it stays on screen.
    const Vec3 inward{place.x > 0 ? -0.6f : 0.6f, 0.0f, place.z > 0 ? -0.55f : 0.55f};
    // A corner pocket's button is nudged along both axes, a middle pocket's along z alone. For a
    // corner at positive x and z the shift is -0.6 and -0.55 world units, about 52 canvas units
    // left and 48 down.
    const Vec2 at = CanvasPoint(hole + Vec3(place.corner ? inward.x : 0.0f, 0.0f, inward.z));
    // Subtracting half of 90 by 40 centres the button on the point, because the rectangle is
    // placed by its bottom left corner. GuidePiece finds the button by this name.
    Button& call = MakeButton(scene, canvas,
                              {.name = "Call Pocket " + std::to_string(pocket.id),
                               .rect = RectSpec::Anchored({0, 0}, at - Vec2(45, 20), {90, 40}),
                               .label = "CALL",
                               .color = {0.95f, 0.62f, 0.12f, 1.0f},
                               .cornerRadius = 10,
                               .labelStyle = {.size = 20, .align = HorizontalAlign::Center, .bold = true}});
    made.push_back({.id = pocket.id, .mouth = pocket.mouth, .button = &call});
  }
  return made;
}

void MatchScreen::DressBall(Scene& scene, MatchParts& parts, const TableBall& made) {
  GameObject& ball = *made.object;
  auto& look = ball.AddComponent<art::BallRenderer>();
  // Colour and kind are passed on as plain integers, so the order of both enums has to agree with
  // what BallLook::Standard expects.
  look.look = art::BallLook::Standard(static_cast<int>(made.color), static_cast<int>(made.kind));
  look.sortingOrder = kBallOrder;
  // Object balls get a prediction line, and a warning sign as a child. The cue ball gets neither;
  // its guide line and arrows come from LauncherObjects.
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
  // SetUpLauncher also adds an AudioSource to the launcher's object, so where a launcher shares an
  // object with a ball, the order of the two calls decides which source comes first.
  ball.AddComponent<AudioSource>();
}

// Makes the aiming objects and returns the ones SetUpLauncher has to hand on. The guide line is
// not among them: its name, defined by the launcher class, is the one link given here, so it must
// stay as it is.
LauncherParts MatchScreen::LauncherObjects(Scene& scene, MatchParts& parts, GameObject& whiteBall) {
  GameObject& ghost = scene.CreateObject(shot::WhiteBallOutline::kObjectName);
  auto& ghostLook = ghost.AddComponent<SpriteRenderer>();
  ghostLook.picture = parts.pictures.Get("GhostBall");
  ghostLook.size = Vec2(static_cast<float>(G::kBallDiameter));
  ghostLook.sortingOrder = kBallOrder;
  auto& reach = ghost.AddComponent<SphereCollider>();
  // As a trigger the ghost notices balls within kGhostReach but pushes none of them aside.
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

  // An empty object that is just a position; SetUpLauncher passes it to the launcher as threshold.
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
  // Disabled at first, because the area is much wider than the ball. The launcher gets the
  // collider as its trigger field, so it can be switched on when the ball may be moved.
  grab.SetEnabled(false);
  return {.ghost = &ghost, .aimPoint = &aimPoint, .arrows = &arrows, .grab = &grab};
}

// The launcher's own sound source comes first; the ball's click is the last one.
void MatchScreen::SetUpLauncher(shot::WhiteBallLauncherBase& launcher, const LauncherParts& made, MatchParts& parts) {
  launcher.GetObject().AddComponent<AudioSource>();
  launcher.speed = kAimSpeed;
  launcher.outline = made.ghost->Handle();
  launcher.threshold = made.aimPoint->Handle();
  launcher.launchSound = parts.clips.Get(art::GameClips::kCueStrike);
  launcher.arrows = RefTo(*made.arrows);
  launcher.trigger = RefTo(*made.grab);
  // The launcher's Y is the world's z axis here: the largest z goes to tableYUp and the smallest
  // to tableYDown. Swapping them would turn the allowed range inside out.
  launcher.tableXLeft = static_cast<float>(G::kCentreMinX);
  launcher.tableXRight = static_cast<float>(G::kCentreMaxX);
  launcher.tableYUp = static_cast<float>(G::kCentreMaxZ);
  launcher.tableYDown = static_cast<float>(G::kCentreMinZ);
}

GameObject& MatchScreen::CueStick(Scene& scene, MatchParts& parts) {
  GameObject& stick = scene.CreateObject("Cue Stick");
  stick.SetTag(match::MatchTags::kCue);
  GameObject& spriteObject = scene.CreateObject("Cue Sprite", &stick);
  // The picture hangs on its right end, since its pivot x is 1, and that end lies 0.22 left of the
  // stick's origin. At 7 units long the cue reaches from -0.22 back to -7.22, so its tip stops
  // short of the origin.
  spriteObject.GetTransform().SetLocalPosition({-0.22f, 0.0f, 0.0f});
  auto& sprite = spriteObject.AddComponent<SpriteRenderer>();
  sprite.picture = parts.pictures.Get("Cue1");
  sprite.size = {7.0f, 0.17f};
  sprite.pivot = {1.0f, 0.5f};
  sprite.sortingOrder = kCueOrder;
  auto& cue = spriteObject.AddComponent<economy::Cue>();
  cue.cue1 = parts.pictures.Get("Cue1");
  cue.cue2 = parts.pictures.Get("Cue2");
  cue.cue3 = parts.pictures.Get("Cue3");
  return stick;
}

namespace {
// On a rectangle of the canvas, whatever the screen's shape.
void Pin(GameObject& object, GameObject& place, float worldSize) {
  // The place must have a RectTransform, since the lookup below is dereferenced at once. MakeRect
  // gives its objects one.
  auto& pin = object.AddComponent<WorldPin>();
  pin.place = RefTo(*place.GetComponent<RectTransform>());
  pin.worldSize = worldSize;
}
}  // namespace

// The spin pad stays in the right margin, dimmed until the spin button opens it.
SpinPadParts MatchScreen::SpinPad(Scene& scene, MatchParts& parts, GameObject& canvas) {
  // The places are canvas rectangles with no picture. The world objects are pinned to them, so the
  // zero x and z given below are just starting values.
  GameObject& padPlace = MakeRect(scene, canvas, "Spin Pad Place", kSpinPadPlace).GetObject();
  GameObject& buttonPlace = MakeRect(scene, canvas, "Spin Button Place", kSpinButtonPlace).GetObject();

  GameObject& backdrop = scene.CreateObject("Spin Backdrop");
  backdrop.GetTransform().SetPosition({0.0f, kPadHeight - 0.5f, 0.0f});
  auto& shade = backdrop.AddComponent<SpriteRenderer>();
  shade.picture = parts.pictures.Get("PanelDark");
  shade.size = kBackdropSize;
  shade.sortingOrder = kPadOrder;
  Fading(backdrop, "ChangeAlpha", "ChangeAlphaBackwards", 0.0f, 0.7f);
  auto& backdropCollider = backdrop.AddComponent<BoxCollider>();
  backdropCollider.SetTrigger(true);
  backdropCollider.SetSize({kBackdropSize.x, 0.1f, kBackdropSize.y});
  // Off while the pad is closed, so that a backdrop faded to nothing does not catch presses in the
  // margin.
  backdropCollider.SetEnabled(false);
  // Pinned with the ball's size and not its own 3.5 by 3.7, so both objects relate to the place in
  // the same ratio and the backdrop keeps its rim around the ball.
  Pin(backdrop, padPlace, kSpinPadSize);

  GameObject& big = scene.CreateObject(shot::SpinPickerBase::kBigBallName);
  big.GetTransform().SetPosition({0.0f, kPadHeight, 0.0f});
  auto& picture = big.AddComponent<SpriteRenderer>();
  picture.picture = parts.pictures.Get("CueBallSpin");
  picture.size = Vec2(kSpinPadSize);
  picture.sortingOrder = kPadOrder + 1;
  Fading(big, "CueSpinFade", "CueSpinFadeOut", 0.45f, 1.0f);
  big.AddComponent<SphereCollider>().SetTrigger(true);
  // Larger than half the picture's 3.3, which is 1.65, so a finger a little outside the rim still
  // touches the ball.
  big.GetComponent<SphereCollider>()->SetRadius(1.8f);
  Pin(big, padPlace, kSpinPadSize);
  GameObject& dot = scene.CreateObject("Spin Dot", &big);
  dot.GetTransform().SetLocalPosition({0.0f, 0.1f, 0.0f});
  auto& dotLook = dot.AddComponent<SpriteRenderer>();
  dotLook.picture = parts.pictures.Get("SpinDot");
  dotLook.size = Vec2(0.45f);
  dotLook.sortingOrder = kPadOrder + 2;
  // Has no picture: it is a bare position under the ball, handed to the picker as circle2.
  GameObject& indicator = scene.CreateObject("Spin Indicator", &big);

  GameObject& button = scene.CreateObject("Spin Button");
  button.GetTransform().SetPosition({0.0f, kPadHeight, 0.0f});
  Pin(button, buttonPlace, kSpinButtonSize);
  auto& buttonLook = button.AddComponent<SpriteRenderer>();
  buttonLook.picture = parts.pictures.Get("CueBallSpin");
  buttonLook.size = Vec2(kSpinButtonSize);
  buttonLook.sortingOrder = kPadOrder;
  auto& buttonCollider = button.AddComponent<SphereCollider>();
  buttonCollider.SetTrigger(true);
  buttonCollider.SetRadius(0.5f * kSpinButtonSize);
  GameObject& chosen = scene.CreateObject("Chosen Spin", &button);
  chosen.GetTransform().SetLocalPosition({0.0f, 0.1f, 0.0f});
  auto& chosenLook = chosen.AddComponent<SpriteRenderer>();
  chosenLook.picture = parts.pictures.Get("SpinDot");
  chosenLook.size = Vec2(0.2f);
  chosenLook.sortingOrder = kPadOrder + 1;
  auto& mirror = chosen.AddComponent<shot::SpinDotMirror>();
  mirror.source = dot.Handle();
  // The ratio of the small ball to the big one, about 0.206, so a dot 1 unit off centre on the pad
  // corresponds to 0.206 on the button.
  mirror.scale = kSpinButtonSize / kSpinPadSize;
  return {.backdrop = &backdrop, .big = &big, .dot = &dot, .indicator = &indicator, .button = &button};
}

// Call it after SpinPad, whose pointers are dereferenced here. Picker and button get the same
// backdrop, because both have to act on the one object behind the pad.
void MatchScreen::WireSpin(shot::SpinPickerBase& picker, shot::SpinButtonBase& button, const SpinPadParts& made) {
  picker.circle1 = made.dot->Handle();
  picker.circle2 = made.indicator->Handle();
  picker.blackRect = made.backdrop->Handle();
  button.bigCueSpin = made.big->Handle();
  button.blackRect = made.backdrop->Handle();
}

// "SPIN" under the small spin ball, left of the fine-aim strip.
void MatchScreen::SpinLabel(Scene& scene, GameObject& canvas) {
  MakeText(scene, canvas,
           {.name = "Spin Label",
            .rect = kSpinLabelPlace,
            .text = "SPIN",
            .style = {.size = 16, .color = kSideLabel, .align = HorizontalAlign::Center, .bold = true}});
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
    auto& look = copy.AddComponent<art::BallRenderer>();
    look.look = art::BallLook::Standard(static_cast<int>(ball.color), static_cast<int>(ball.kind));
    look.sortingOrder = kBallOrder;
    copy.AddComponent<match::RailCopy>().endX = kRailEndX;
    // AllBalls follows the order of table.balls with the cue ball left out, so the two lists'
    // positions differ from the cue ball's place onwards.
    rolling.AllBalls.push_back(copy.Handle());
  }
}

Text& MatchScreen::Label(Scene& scene, GameObject& parent, const std::string& name, RectSpec rect, float size,
                         HorizontalAlign align) {
  return MakeText(scene, parent,
                  {.name = name,
                   .rect = rect,
                   .style = {.size = size, .align = align, .wrap = true, .bold = true, .shadow = true, .fit = true}});
}

PanelParts MatchScreen::Panel(Scene& scene, MatchParts& parts, GameObject& canvas, int seat, BallKind kind) {
  // Seat 1 goes to the left; any other number is treated as the right-hand seat. The right panel
  // is a mirror image: horizontal anchors go from 0 to 1 and x offsets change sign.
  const bool left = seat == 1;
  const Vec2 anchor{left ? 0.0f : 1.0f, 1.0f};
  const RectSpec panelRect = RectSpec::Anchored(anchor, {left ? 10.0f : -10.0f, -8}, {390, 118});
  // Made before the panel and as its sibling, so the panel covers the frame's middle and just the
  // rim shows.
  Image& frame = PanelFrame(scene, canvas, panelRect);
  Image& panel = MakeImage(scene, canvas,
                           {.name = "Player " + std::to_string(seat) + " Panel",
                            .rect = panelRect,
                            .color = {0.02f, 0.08f, 0.06f, 1.0f},
                            .cornerRadius = 16});
  PanelParts made{.root = &panel.GetObject(), .frame = &frame};
  const Vec2 avatarAnchor{left ? 0.0f : 1.0f, 0.5f};
  made.avatar = &MakeImage(scene, *made.root,
                           {.name = "Avatar",
                            .rect = RectSpec::Anchored(avatarAnchor, {left ? 16.0f : -16.0f, 0}, {80, 80}),
                            .raycastTarget = false,
                            .preserveAspect = true});
  // Round the avatar: the shot clock online, the mark of the turn offline.
  made.timer = &MakeImage(scene, *made.root,
                          {.name = "Timer",
                           .rect = RectSpec::Anchored(avatarAnchor, {left ? 6.0f : -6.0f, 0}, {100, 100}),
                           .picture = parts.pictures.Get("ClockRing"),
                           .color = MenuKit::kGold,
                           .raycastTarget = false});
  made.timer->SetFill({.filled = true, .method = FillMethod::Radial360, .amount = 1.0f});
  made.name = &Label(scene, *made.root, "Name",
                     RectSpec::Anchored({left ? 0.0f : 1.0f, 1.0f}, {left ? 112.0f : -112.0f, -14}, {260, 40}), 28,
                     left ? HorizontalAlign::Left : HorizontalAlign::Right);
  RectTransform& rackRect =
      MakeRect(scene, *made.root, "Rack " + std::to_string(seat),
               RectSpec::Anchored({left ? 0.0f : 1.0f, 0.0f}, {left ? 112.0f : -112.0f, 10}, {7 * 34.0f, 32}));
  made.rack = &rackRect.GetObject();
  // Slots 34 apart and 30 wide leave gaps of 4; the last one starts at 204 and ends at 234, inside
  // the rack's width of 238.
  for (int i = 0; i < 7; ++i) {
    const BallColor color = ByNumber()[static_cast<std::size_t>(i)];
    const RectSpec slot = RectSpec::Anchored({0, 0.5f}, {static_cast<float>(i) * 34.0f, 0}, {30, 30});
    Image& empty =
        MakeImage(scene, *made.rack,
                  {.name = "Slot", .rect = slot, .picture = parts.pictures.Get("RackEmpty"), .raycastTarget = false});
    // The icon is a child of the empty slot, so hiding the icon uncovers the slot's own picture.
    Image& icon = MakeImage(scene, empty.GetObject(),
                            {.name = TablePiece::BallName(color, kind) + " Icon",
                             .rect = RectSpec::Stretch(),
                             .picture = parts.pictures.Get(
                                 art::GamePictures::RackIconName(static_cast<int>(color), static_cast<int>(kind))),
                             .raycastTarget = false});
    // Both pictures are kept whatever kind the panel starts with, so the icon can be switched if
    // the seat gets the other group.
    made.slots.push_back({.color = color,
                          .icon = &icon,
                          .solid = parts.pictures.Get(art::GamePictures::RackIconName(static_cast<int>(color), 0)),
                          .stripe = parts.pictures.Get(art::GamePictures::RackIconName(static_cast<int>(color), 1))});
  }
  // The last child of the panel, so it darkens the avatar, the name and the rack alike.
  made.shade = &PanelShade(scene, *made.root);
  return made;
}

void MatchScreen::ClockRing(GameObject& panel, Image& ring, MatchParts& parts,
                            std::function<std::optional<float>()> secondsLeft) {
  auto& clock = panel.AddComponent<match::ShotClockRing>();
  clock.ring = RefTo(ring);
  // The callback returns an optional, so it can answer with no value at all, which is different
  // from 0 seconds left.
  clock.secondsLeft = std::move(secondsLeft);
  panel.AddComponent<AudioSource>().clip = parts.clips.Get(art::GameClips::kClockTick);
}

Slider& MatchScreen::PowerSlider(Scene& scene, GameObject& canvas) {
  PictureLibrary& pictures = scene.GetApp().GetRenderer().Pictures();
  MakeImage(scene, canvas,
            {.name = "Power Back",
             .rect = RectSpec::Anchored({0, 0.5f}, {10, -44}, {78, 500}),
             .color = {0.03f, 0.04f, 0.07f, 0.8f},
             .cornerRadius = 20.0f,
             .raycastTarget = false});
  Slider& slider = MakeSlider(scene, canvas,
                              {.name = "Power",
                               .rect = RectSpec::Anchored({0, 0.5f}, {22, -60}, {54, 420}),
                               .direction = SliderDirection::BottomToTop,
                               .track = pictures.Get("PowerTrack"),
                               .fill = pictures.Get("PowerFill"),
                               .handle = pictures.Get("SliderHandle"),
                               .trackColor = Color::White(),
                               .fillColor = Color::White(),
                               .handleSize = {60, 60}});
  // The tag gives other code a way to find the slider without a reference from here.
  slider.GetObject().SetTag(match::MatchTags::kLaunchSlider);
  MakeText(scene, canvas,
           {.name = "Power Label",
            .rect = RectSpec::Anchored({0, 0.5f}, {10, 176}, {78, 26}),
            .text = "POWER",
            .style = {.size = 16, .color = kSideLabel, .align = HorizontalAlign::Center, .bold = true}});
  return slider;
}

ScreenParts MatchScreen::Screen(Scene& scene, GameObject& canvas) {
  Text& prize = Pot(scene, canvas);
  Text& info = MakeText(
      scene, canvas,
      {.name = "Info",
       .rect = RectSpec::TopCenter({0, -128}, {760, 48}),
       // A message longer than the field goes on a second line, not off the screen.
       .style = {
           .size = 30, .align = HorizontalAlign::Center, .wrap = true, .bold = true, .outline = true, .fit = true}});
  // ScreenParts carries the prize text and the manager but not this text, so the tag is the way to
  // reach it.
  info.GetObject().SetTag(match::MatchTags::kInfoText);
  GameObject& managerObject = scene.CreateObject("Game Manager");
  managerObject.AddComponent<economy::Bank>();
  auto& avatars = managerObject.AddComponent<economy::AvatarManager>();
  for (int i = 0; i < art::GamePictures::kAvatarCount; ++i) {
    avatars.avatars.push_back(MenuKit::Picture(scene, art::GamePictures::AvatarName(i)));
  }
  managerObject.AddComponent<ads::AdsSecondary>();
  return {.prize = &prize, .manager = &managerObject};
}

namespace {
constexpr float kFrameWidth = 5.0f;
// Panel gives its background the same radius of 16 as a literal. Change both together, or the
// frame and the shade no longer follow the panel's corners.
constexpr float kPanelCorner = 16.0f;
constexpr Color kBannerBack{0.02f, 0.04f, 0.08f, 0.92f};

// A dark pill with one line of text, hidden until the display shows it.
Text& Strip(Scene& scene, GameObject& canvas, const std::string& name, RectSpec rect, Color back, float size) {
  // The pill is the text's parent, and TurnTexts depends on that: it gets the text back and climbs
  // one level for the object to show or hide.
  GameObject& strip =
      MakeImage(scene, canvas, {.name = name, .rect = rect, .color = back, .cornerRadius = 14, .raycastTarget = false})
          .GetObject();
  return MakeText(
      scene, strip,
      {.name = name + " Text",
       .rect = RectSpec::Stretch(),
       .style = {
           .size = size, .align = HorizontalAlign::Center, .wrap = true, .bold = true, .shadow = true, .fit = true}});
}
}  // namespace

Image& MatchScreen::PanelFrame(Scene& scene, GameObject& canvas, const RectSpec& panelRect) {
  // Grows the panel's rectangle by 5 on each side. A rectangle is positioned by its pivot, so that
  // corner has to move outwards as well: the left panel at (10, -8), 390 by 118, gives a frame at
  // (5, -3), 400 by 128, and the right one goes from x -10 to -5. The radius grows by the same 5,
  // to 21, which keeps the rim even round the corners.
  RectSpec frame = panelRect;
  frame.size += Vec2(2.0f * kFrameWidth);
  frame.position += Vec2(panelRect.pivot.x < 0.5f ? -kFrameWidth : kFrameWidth, kFrameWidth);
  return MakeImage(scene, canvas,
                   {.name = "Turn Frame",
                    .rect = frame,
                    .color = kLit,
                    .cornerRadius = kPanelCorner + kFrameWidth,
                    .raycastTarget = false});
}

Image& MatchScreen::PanelShade(Scene& scene, GameObject& panel) {
  return MakeImage(scene, panel,
                   {.name = "Turn Shade",
                    .rect = RectSpec::Stretch(),
                    .color = {0.0f, 0.0f, 0.0f, 0.6f},
                    .cornerRadius = kPanelCorner,
                    .raycastTarget = false});
}

match::TurnDisplay& MatchScreen::TurnTexts(Scene& scene, GameObject& canvas, match::Opponent opponent) {
  // Below the top side pocket's CALL button, which shows beside them on the black.
  Text& banner = Strip(scene, canvas, "Turn Banner", RectSpec::TopCenter({0, -256}, {420, 62}), kBannerBack, 34);
  banner.color = kLit;
  // The banner reaches down to 318 units below the top edge and this line starts at 328, so both
  // can show at once.
  Text& foul = Strip(scene, canvas, "Foul Line", RectSpec::TopCenter({0, -328}, {860, 54}), kFoul, 28);
  auto& display = scene.CreateObject("Turn Display").AddComponent<match::TurnDisplay>();
  display.bannerPanel = banner.GetObject().Parent()->Handle();
  display.bannerText = RefTo(banner);
  display.foulPanel = foul.GetObject().Parent()->Handle();
  display.foulText = RefTo(foul);
  display.opponent = std::move(opponent);
  return display;
}

Text& MatchScreen::Pot(Scene& scene, GameObject& canvas) {
  // The four pieces are separate children of the canvas, not of this backing, so moving the pot
  // means shifting all of them by the same amount. The text returned has no amount yet; the caller
  // gets it through Screen.
  MakeImage(scene, canvas,
            {.name = "Pot",
             .rect = RectSpec::TopCenter({0, -8}, {200, 72}),
             .color = {0.0f, 0.0f, 0.0f, 0.5f},
             .cornerRadius = 14.0f,
             .raycastTarget = false});
  MakeImage(scene, canvas,
            {.name = "Pot Coins",
             .rect = RectSpec::TopCenter({-62, -16}, {56, 56}),
             .picture = MenuKit::Picture(scene, "CoinStack"),
             .raycastTarget = false});
  MakeText(scene, canvas,
           {.name = "Pot Label",
            .rect = RectSpec::TopCenter({30, -12}, {120, 24}),
            .text = "POT",
            .style = {.size = 16, .color = MenuKit::kGold, .align = HorizontalAlign::Center, .bold = true}});
  return MakeText(scene, canvas,
                  {.name = "Prize",
                   .rect = RectSpec::TopCenter({30, -36}, {120, 36}),
                   .style = {.size = 28, .align = HorizontalAlign::Center, .bold = true, .shadow = true}});
}

match::WinnerScreen& MatchScreen::Winner(Scene& scene, GameObject& canvas, match::Opponent opponent,
                                         std::function<std::int64_t()> prizeCoins,
                                         std::function<std::int64_t()> feeCoins) {
  // Covers the whole canvas and has the card as its child, so switching this one object shows or
  // hides the lot. Nothing in this function switches it off: WinnerScreen is handed it still
  // active.
  GameObject& shade =
      MakeImage(scene, canvas, {.name = "Winner Screen", .rect = RectSpec::Stretch(), .color = {0, 0, 0, 0.6f}})
          .GetObject();
  GameObject& card = MakeImage(scene, shade,
                               {.name = "Winner Card",
                                .rect = RectSpec::At({0, 0}, {620, 300}),
                                .color = {0.02f, 0.1f, 0.07f, 1.0f},
                                .cornerRadius = 28})
                         .GetObject();
  Text& title = MakeText(scene, card,
                         {.name = "Winner Title",
                          .rect = RectSpec::TopCenter({0, -40}, {580, 90}),
                          .style = {.size = 56,
                                    .color = MenuKit::kGold,
                                    .align = HorizontalAlign::Center,
                                    .wrap = true,
                                    .bold = true,
                                    .outline = true,
                                    .fit = true}});
  Text& reason =
      MakeText(scene, card,
               {.name = "Winner Reason",
                .rect = RectSpec::TopCenter({0, -128}, {580, 44}),
                .style = {.size = 26, .align = HorizontalAlign::Center, .bold = true, .shadow = true, .fit = true}});
  reason.color = {1.0f, 0.45f, 0.4f, 1.0f};
  MakeImage(scene, card,
            {.name = "Winner Coins",
             .rect = RectSpec::BottomCenter({-190, 40}, {80, 80}),
             .picture = MenuKit::Picture(scene, "CoinStack"),
             .raycastTarget = false});
  Text& prize =
      MakeText(scene, card,
               {.name = "Winner Prize",
                .rect = RectSpec::BottomCenter({40, 50}, {440, 60}),
                .style = {.size = 38, .align = HorizontalAlign::Center, .bold = true, .shadow = true, .fit = true}});
  // The component sits on an object of its own, outside the shade, so hiding the shade does not
  // make the component inactive too.
  auto& screen = scene.CreateObject("Winner").AddComponent<match::WinnerScreen>();
  screen.panel = shade.Handle();
  screen.title = RefTo(title);
  screen.reason = RefTo(reason);
  screen.prize = RefTo(prize);
  screen.opponent = std::move(opponent);
  // Prize and fee are callbacks, so the amounts can be read when they are needed instead of being
  // fixed while the screen is built.
  screen.prizeCoins = std::move(prizeCoins);
  screen.feeCoins = std::move(feeCoins);
  return screen;
}

namespace {
// Beside the pot display, where no table control lies.
Button& RoundButton(Scene& scene, GameObject& canvas, const std::string& icon, Vec2 position) {
  Button& button = MakeButton(scene, canvas,
                              {.name = icon + " Button",
                               .rect = RectSpec::TopCenter(position, {56, 56}),
                               .picture = MenuKit::Picture(scene, "Circle"),
                               .color = {0.16f, 0.3f, 0.55f, 1.0f}});
  MakeImage(scene, button.GetObject(),
            {.name = icon,
             .rect = RectSpec::At({0, 0}, {30, 30}),
             .picture = MenuKit::Picture(scene, icon),
             .raycastTarget = false});
  return button;
}

// An opaque panel over the match with the ball-colour toggle, the sound switch and a close button.
GameObject& SettingsPanel(Scene& scene, GameObject& canvas) {
  // The shade is the parent of the panel and is what the Close button hides. It is returned still
  // active; SideButtons switches it off.
  GameObject& shade =
      MakeImage(scene, canvas, {.name = "Match Settings", .rect = RectSpec::Stretch(), .color = {0, 0, 0, 0.7f}})
          .GetObject();
  GameObject& panel = MakeImage(scene, shade,
                                {.name = "Panel",
                                 .rect = RectSpec::At({0, 0}, {560, 400}),
                                 .color = {0.02f, 0.1f, 0.07f, 1.0f},
                                 .cornerRadius = 24})
                          .GetObject();
  MakeText(scene, panel,
           {.name = "Title",
            .rect = RectSpec::TopCenter({0, -20}, {500, 50}),
            .text = "Settings",
            .style = {.size = 34, .color = MenuKit::kGold, .align = HorizontalAlign::Center, .bold = true}});
  Button& colours = MenuKit::Button(scene, panel,
                                    {.name = "Ball Colours",
                                     .label = "",
                                     .rect = RectSpec::At({0, 50}, {460, 76}),
                                     .face = "ButtonBlue",
                                     .labelSize = 26});
  auto& contrast = colours.GetObject().AddComponent<art::BallContrast>();
  if (auto* label = colours.GetObject().GetComponentInChildren<Text>(true)) contrast.label = RefTo(*label);
  colours.onClick.AddListener(RefTo(contrast), &art::BallContrast::Toggle);
  Button& sound = MenuKit::Button(scene, panel,
                                  {.name = "Sound",
                                   .label = front::SoundSwitch::kOnLabel,
                                   .rect = RectSpec::At({0, -40}, {460, 76}),
                                   .face = "ButtonBlue",
                                   .labelSize = 26});
  auto& soundSwitch = sound.GetObject().AddComponent<front::SoundSwitch>();
  if (auto* label = sound.GetObject().GetComponentInChildren<Text>(true)) soundSwitch.label = RefTo(*label);
  sound.onClick.AddListener(RefTo(soundSwitch), &front::SoundSwitch::Toggle);
  Button& close = MenuKit::Button(
      scene, panel,
      {.name = "Close", .label = "Close", .rect = RectSpec::BottomCenter({0, 24}, {220, 70}), .face = "ButtonGrey"});
  // The closure holds a handle, not a pointer, and tests it on each press, so a press after the
  // panel is gone does nothing.
  const Ref<GameObject> handle = shade.Handle();
  close.onClick.AddListener([handle] {
    if (GameObject* alive = handle.Get()) alive->SetActive(false);
  });
  return shade;
}
}  // namespace

void MatchScreen::SideButtons(Scene& scene, GameObject& canvas) {
  // At 142 from the middle a button 56 wide begins at 114, which leaves 14 units beside the pot,
  // whose half width is 100. The settings button mirrors it on the right.
  Button& music = RoundButton(scene, canvas, "IconMusic", {-142, -16});
  auto& pause = music.GetObject().AddComponent<front::AudioPause>();
  music.onClick.AddListener(RefTo(pause), &front::AudioPause::StopMusic);
  Button& settings = RoundButton(scene, canvas, "IconSettings", {142, -16});
  // Made after the two round buttons so that it covers them, and switched off last, once the
  // settings button is tied to it.
  GameObject& panel = SettingsPanel(scene, canvas);
  MenuKit::Shows(settings, panel);
  panel.SetActive(false);
}

match::LeaveQuestion& MatchScreen::Leave(Scene& scene, GameObject& canvas, std::function<void()> leave,
                                         std::function<bool()> feeTaken) {
  platform::Button& button = MakeButton(scene, canvas,
                                        {.name = "Leave",
                                         .rect = RectSpec::Anchored({1, 0}, {-12, 10}, {130, 46}),
                                         .label = "LEAVE",
                                         .color = {0.62f, 0.16f, 0.16f, 1.0f},
                                         .labelStyle = {.size = 22, .align = HorizontalAlign::Center, .bold = true}});
  // The LEAVE button does not end the match by itself: it calls Ask on the question, and the leave
  // callback belongs to the confirmation's own button.
  GameObject& confirmation =
      MenuKit::Confirmation(scene, canvas, match::LeaveQuestion::kWithFee, "Leave", std::move(leave));
  auto& question = scene.CreateObject("Leave Question").AddComponent<match::LeaveQuestion>();
  question.panel = confirmation.Handle();
  if (GameObject* text = confirmation.FindDescendant("Question")) {
    if (auto* label = text->GetComponent<Text>()) question.question = RefTo(*label);
  }
  // A callback and not a fixed value, so the answer can change between one press of LEAVE and the
  // next.
  question.feeTaken = std::move(feeTaken);
  button.onClick.AddListener(RefTo(question), &match::LeaveQuestion::Ask);
  return question;
}

namespace {
// A button of the replay's row at the foot of the screen, `x` from its middle.
Button& ReplayButton(Scene& scene, GameObject& parent, const std::string& name, float x, const std::string& label) {
  return MakeButton(scene, parent,
                    {.name = name,
                     .rect = RectSpec::Anchored({0.5f, 0}, {x, 8}, {130, 44}),
                     .label = label,
                     .color = {0.16f, 0.3f, 0.55f, 1.0f},
                     .labelStyle = {.size = 22, .align = HorizontalAlign::Center, .bold = true}});
}
}  // namespace

match::ShotReplay& MatchScreen::Replay(Scene& scene, GameObject& canvas, std::function<bool()> offered,
                                       std::function<bool()> holdsOn) {
  Button& replay = ReplayButton(scene, canvas, "Replay", -65, "Replay");
  // Made after the Replay button, so it lies over that button and over whatever was built before.
  // A tint of just 0.12 keeps the table visible beneath it.
  GameObject& cover =
      MakeImage(scene, canvas, {.name = "Replay Cover", .rect = RectSpec::Stretch(), .color = {0, 0, 0, 0.12f}})
          .GetObject();
  Label(scene, cover, "Replay Title", RectSpec::Anchored({0.5f, 0}, {-100, 56}, {200, 40}), 28, HorizontalAlign::Center)
      .SetText("REPLAY");
  // The two buttons are 150 apart and 130 wide, which leaves 20 between them. As children of the
  // cover they show and hide with it.
  Button& speed = ReplayButton(scene, cover, "Replay Speed", -140, "Slow");
  Button& back = ReplayButton(scene, cover, "Replay Back", 10, "Back");
  auto& shot = scene.CreateObject("Shot Replay").AddComponent<match::ShotReplay>();
  shot.button = replay.GetObject().Handle();
  shot.cover = cover.Handle();
  // This search runs while the cover is still active. The SetActive calls at the end must stay
  // below it, as the search does not ask for inactive objects.
  if (auto* words = speed.GetObject().GetComponentInChildren<Text>()) shot.speedLabel = RefTo(*words);
  shot.offered = std::move(offered);
  shot.holdsOn = std::move(holdsOn);
  replay.onClick.AddListener(RefTo(shot), &match::ShotReplay::Play);
  speed.onClick.AddListener(RefTo(shot), &match::ShotReplay::ToggleSpeed);
  back.onClick.AddListener(RefTo(shot), &match::ShotReplay::Stop);
  replay.GetObject().SetActive(false);
  cover.SetActive(false);
  return shot;
}

}  // namespace scenes
