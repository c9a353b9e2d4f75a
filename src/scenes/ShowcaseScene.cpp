/*
 * Composes a match view from fixed positions and figures: TablePiece::Build supplies the table and
 * balls, and the helpers here add pictures, shadows, aim, cue and screen overlay. Build drives
 * them in one pass, sharing one PictureLibrary and the handles in TableParts. The cue ball must
 * have its final place before BuildAim runs, because the ghost ball, the lines, the ring and the
 * cue are all worked out from that point and the apex ball.
 */
#include "scenes/ShowcaseScene.hpp"

#include <array>
#include <cmath>
#include <string>

#include "art/BallRenderer.hpp"
#include "art/GamePictures.hpp"
#include "art/TableDressing.hpp"
#include "economy/BankDisplay.hpp"
#include "front/FpsCounter.hpp"
#include "match/MatchTags.hpp"
#include "platform/App.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/TableGeometry.hpp"
#include "platform/render/Animator.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/WidgetBuilder.hpp"
#include "scenes/TablePiece.hpp"
#include "shot/CircleLineRenderer.hpp"
#include "shot/FakeShadowController.hpp"
#include "shot/SpinPickerBase.hpp"
#include "shot/WhiteBallOutline.hpp"

namespace scenes {

namespace {
using namespace platform;
using G = TableGeometry;

// These sorting orders stack the flat pictures, lowest underneath: shadows and the ring, then
// balls, then aim lines and ghost ball, then the cue. A new layer has to fit the sequence, for
// example -7 to lie between balls and aim lines.
constexpr int kShadowOrder = -20;
constexpr int kBallOrder = -10;
constexpr int kAimOrder = -5;
constexpr int kCueOrder = 0;
constexpr float kBallY = static_cast<float>(G::kBallRadius);
constexpr Color kLineColor{1.0f, 1.0f, 1.0f, 0.85f};

// Puts the shadow under a template name instead of placing one now. The lambda holds the picture
// by value, so it does not need this function's locals when the template is run later.
void RegisterShadow(Scene& scene, PictureLibrary& pictures) {
  Picture picture = pictures.Get("BallShadow");
  scene.RegisterTemplate("Ball Shadow", [picture](Scene& s) -> GameObject& {
    GameObject& shadow = s.CreateObject("Ball Shadow");
    SpriteRenderer& sprite = shadow.AddComponent<SpriteRenderer>();
    sprite.picture = picture;
    sprite.size = {0.42f, 0.42f};
    sprite.sortingOrder = kShadowOrder;
    return shadow;
  });
}

// Gives one physical ball its look, orientation and shadow. Each call takes three numbers from the
// shared generator, so another draw here shifts what later users of it receive. Colour and kind
// are passed on as plain integers, which ties the look to the enums' numeric values.
void DressBall(const TableBall& made, GameObject& table, Random& random) {
  GameObject& ball = *made.object;
  // Racked balls lie every which way, as they would after being set by hand.
  ball.GetTransform().SetEulerAngles(
      {random.Range(-60.0f, 60.0f), random.Range(0.0f, 360.0f), random.Range(-60.0f, 60.0f)});
  art::BallRenderer& renderer = ball.AddComponent<art::BallRenderer>();
  renderer.look = art::BallLook::Standard(static_cast<int>(made.color), static_cast<int>(made.kind));
  renderer.sortingOrder = kBallOrder;
  ball.AddComponent<shot::FakeShadowController>().table = table.Handle();
}

// Makes a line of constant width that fades towards its far end: the end colour keeps 35 percent
// of the alpha, so kLineColor goes from 0.85 to about 0.30. The line is returned so that a caller
// can override this, as the guide line does.
LineRenderer& MakeLine(Scene& scene, const std::string& name, Vec3 from, Vec3 to, float width, Color color) {
  GameObject& object = scene.CreateObject(name);
  LineRenderer& line = object.AddComponent<LineRenderer>();
  line.SetPositions({from, to});
  line.startWidth = line.endWidth = width;
  line.startColor = color;
  line.endColor = {color.r, color.g, color.b, color.a * 0.35f};
  line.sortingOrder = kAimOrder;
  return line;
}

// Derives the whole aim from two ball centres: first the ghost position, then the directions into
// and out of the contact, then the ring and the cue. Both centres need the same height, or the
// directions would tilt out of the table plane.
void BuildAim(Scene& scene, PictureLibrary& pictures, Vec3 cueBall, Vec3 target) {
  // The ghost ball touches the apex ball a little off centre, so both balls have somewhere to go.
  const float d = static_cast<float>(G::kBallDiameter);
  const float cut = 14.0f * kDegToRad;
  // The bracketed vector has length one, so the ghost's centre lies exactly one diameter from the
  // target and the balls touch. At 14 degrees the cosine is 0.970 and the sine 0.242, which puts
  // the ghost 0.970 d lower in x and 0.242 d higher in z.
  const Vec3 ghost = target - d * Vec3(std::cos(cut), 0.0f, -std::sin(cut));
  const Vec3 aim = SafeNormalize(ghost - cueBall);
  const Vec3 normal = SafeNormalize(target - ghost);
  // Taking away the part of the aim that runs along the line of centres leaves the sideways part,
  // at right angles to the target's path. On a full hit the two directions coincide and nothing
  // would remain to normalize.
  const Vec3 tangent = SafeNormalize(aim - glm::dot(aim, normal) * normal);
  const Vec3 lift(0.0f, 1.0f, 0.0f);
  MakeLine(scene, shot::WhiteBallLauncherBase::kGuideLineName, cueBall, ghost, 0.035f, kLineColor).endColor =
      kLineColor;
  MakeLine(scene, "Ghost Line", ghost + lift, ghost + lift + tangent * 1.2f, 0.03f, kLineColor);
  MakeLine(scene, "Target Line", target + lift, target + lift + normal * 2.2f, 0.03f, kLineColor);

  GameObject& outline = scene.CreateObject(shot::WhiteBallOutline::kObjectName);
  outline.GetTransform().SetPosition(ghost);
  SpriteRenderer& ghostSprite = outline.AddComponent<SpriteRenderer>();
  ghostSprite.picture = pictures.Get("GhostBall");
  ghostSprite.size = {d, d};
  ghostSprite.sortingOrder = kAimOrder;

  // The reach circle around the cue ball, drawn by a line renderer in its object's plane.
  GameObject& ring = scene.CreateObject("Cue Ball Ring");
  ring.GetTransform().SetPosition(cueBall);
  // The quarter turn about x lays the object's own xy plane onto the table's xz plane; without it
  // the circle would stand upright.
  ring.GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
  LineRenderer& ringLine = ring.AddComponent<LineRenderer>();
  ringLine.startWidth = ringLine.endWidth = 0.02f;
  ringLine.startColor = ringLine.endColor = {1.0f, 1.0f, 1.0f, 0.5f};
  ringLine.sortingOrder = kShadowOrder;
  shot::CircleLineRenderer& circle = ring.AddComponent<shot::CircleLineRenderer>();
  circle.segments = 48;
  circle.xradius = d * 0.95f;
  Animator& pulse = ring.AddComponent<Animator>();
  pulse.AddState(AnimatorState::Pulse("Pulse", 0.9f, 1.1f, 0.8f));
  pulse.Play("Pulse");

  GameObject& cue = scene.CreateObject("Cue");
  cue.SetTag(match::MatchTags::kCue);
  cue.GetTransform().SetPosition(cueBall);
  // The angle is measured from x towards z, while a positive turn about y carries x towards
  // negative z, hence the minus sign below. An aim of (0, 0, 1) gives 90 degrees and a turn of
  // -90, which brings the cue's x axis onto z.
  const float angle = std::atan2(aim.z, aim.x) * kRadToDeg;
  cue.GetTransform().SetEulerAngles({0.0f, -angle, 0.0f});
  GameObject& stick = scene.CreateObject("Cue Sprite", &cue);
  // The parent turns about the cue ball's centre, so negative x means further back along the aim.
  // With the pivot on the right edge the tip lies 0.55 behind that centre, and the 7.6 long stick
  // reaches back to 8.15.
  stick.GetTransform().SetLocalPosition({-0.55f, 0.0f, 0.0f});
  SpriteRenderer& cueSprite = stick.AddComponent<SpriteRenderer>();
  cueSprite.picture = pictures.Get("Cue1");
  cueSprite.size = {7.6f, 0.29f};
  cueSprite.pivot = {1.0f, 0.5f};
  cueSprite.sortingOrder = kCueOrder;
  GameObject& cueShadow = scene.CreateObject("Cue Shadow", &cue);
  cueShadow.GetTransform().SetLocalPosition({-0.5f, 0.0f, -0.12f});
  SpriteRenderer& shadowSprite = cueShadow.AddComponent<SpriteRenderer>();
  shadowSprite.picture = pictures.Get("Cue1");
  shadowSprite.color = {0.0f, 0.0f, 0.0f, 0.3f};
  shadowSprite.size = {7.6f, 0.34f};
  shadowSprite.pivot = {1.0f, 0.5f};
  shadowSprite.sortingOrder = kShadowOrder;
}

// Builds one player's end of the top bar. Horizontal offsets are multiplied by side, so the right
// panel mirrors the left: name and rack start at 94 or -94, and the rack runs towards the middle
// of the screen. A clock of zero or less leaves out the ring; above that it is the filled
// fraction, such as 0.72.
void PlayerPanel(Scene& scene, GameObject& root, PictureLibrary& pictures, bool left, const std::string& name,
                 int avatar, int kind, int pocketed, float clock) {
  const float side = left ? 1.0f : -1.0f;
  const Vec2 anchor(left ? 0.0f : 1.0f, 1.0f);
  ui::MakeImage(scene, root,
                {.name = name + " Panel",
                 .rect = ui::RectSpec::Anchored(anchor, {side * 8.0f, -6.0f}, {430, 76}),
                 .color = {0.05f, 0.07f, 0.12f, 0.78f},
                 .cornerRadius = 16.0f});
  const Vec2 avatarAt(side * 18.0f, -12.0f);
  if (clock > 0.0f) {
    // The ring is 72 across against the avatar's 64 and starts 4 units further out on both axes,
    // so an even rim of 4 shows around the avatar.
    Image& ring = ui::MakeImage(scene, root,
                                {.name = name + " Clock",
                                 .rect = ui::RectSpec::Anchored(anchor, avatarAt - Vec2(side * 4, -4), {72, 72}),
                                 .picture = pictures.Get("Ring"),
                                 .color = {0.35f, 0.95f, 0.45f, 1.0f}});
    ring.SetFill({.filled = true, .method = FillMethod::Radial360, .amount = clock});
  }
  ui::MakeImage(scene, root,
                {.name = name + " Avatar",
                 .rect = ui::RectSpec::Anchored(anchor, avatarAt, {64, 64}),
                 .picture = pictures.Get(art::GamePictures::AvatarName(avatar))});
  const float textX = side * 94.0f;
  ui::MakeText(
      scene, root,
      {.name = name + " Name",
       .rect = ui::RectSpec::Anchored(anchor, {textX, -10}, {240, 30}),
       .text = name,
       .style = {
           .size = 22, .align = left ? HorizontalAlign::Left : HorizontalAlign::Right, .bold = true, .shadow = true}});
  // Colour numbers in the order the slots fill; in the order of BallName's table they read yellow,
  // blue, red, purple, orange, green, brown. With three balls pocketed, slots 0 to 2 show 6, 0 and
  // 5, and the other four use the empty picture.
  const std::array<int, 7> colors{6, 0, 5, 4, 3, 2, 1};
  for (int i = 0; i < 7; ++i) {
    const std::string icon =
        i < pocketed ? art::GamePictures::RackIconName(colors[static_cast<std::size_t>(i)], kind) : "RackEmpty";
    ui::MakeImage(
        scene, root,
        {.name = name + " Rack " + std::to_string(i),
         .rect = ui::RectSpec::Anchored(anchor, {textX + side * static_cast<float>(i) * 36.0f, -44}, {30, 30}),
         .picture = pictures.Get(icon)});
  }
}

void BuildScreen(Scene& scene, PictureLibrary& pictures) {
  Canvas& canvas = ui::MakeCanvas(scene, {.name = "Canvas Global"});
  GameObject& root = canvas.GetObject();
  // The anchors already span the full width, so the size adds 0 to it and sets only the height of
  // 88. The pivot at the top edge makes the bar hang down from there.
  ui::MakeImage(scene, root,
                {.name = "Top Bar",
                 .rect = {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {0, 88}},
                 .color = {0.03f, 0.04f, 0.07f, 0.92f}});
  PlayerPanel(scene, root, pictures, true, "You", 3, 0, 3, 0.72f);
  PlayerPanel(scene, root, pictures, false, "Computer", 6, 1, 2, 0.0f);

  ui::MakeImage(scene, root,
                {.name = "Pot",
                 .rect = ui::RectSpec::TopCenter({0, -8}, {200, 72}),
                 .color = {0.0f, 0.0f, 0.0f, 0.5f},
                 .cornerRadius = 14.0f});
  ui::MakeImage(scene, root,
                {.name = "Pot Coins",
                 .rect = ui::RectSpec::TopCenter({-62, -16}, {56, 56}),
                 .picture = pictures.Get("CoinStack")});
  ui::MakeText(
      scene, root,
      {.name = "Pot Label",
       .rect = ui::RectSpec::TopCenter({30, -12}, {120, 24}),
       .text = "POT",
       .style = {.size = 16, .color = {1.0f, 0.84f, 0.3f, 1.0f}, .align = HorizontalAlign::Center, .bold = true}});
  ui::MakeText(scene, root,
               {.name = "Pot Amount",
                .rect = ui::RectSpec::TopCenter({30, -36}, {120, 36}),
                .text = "2000",
                .style = {.size = 28, .align = HorizontalAlign::Center, .bold = true, .shadow = true}});

  ui::MakeImage(scene, root,
                {.name = "Power Back",
                 .rect = ui::RectSpec::Anchored({0, 0.5f}, {14, -44}, {72, 520}),
                 .color = {0.03f, 0.04f, 0.07f, 0.8f},
                 .cornerRadius = 20.0f});
  Slider& power = ui::MakeSlider(scene, root,
                                 {.name = "Launch Slider",
                                  .rect = ui::RectSpec::Anchored({0, 0.5f}, {32, -70}, {36, 440}),
                                  .direction = SliderDirection::BottomToTop,
                                  .value = 0.62f,
                                  .track = pictures.Get("PowerTrack"),
                                  .fill = pictures.Get("PowerFill"),
                                  .handle = pictures.Get("SliderHandle"),
                                  .trackColor = Color::White(),
                                  .fillColor = Color::White(),
                                  .handleSize = {52, 52}});
  power.GetObject().SetTag(match::MatchTags::kLaunchSlider);
  ui::MakeText(
      scene, root,
      {.name = "Power Label",
       .rect = ui::RectSpec::Anchored({0, 0.5f}, {14, 186}, {72, 24}),
       .text = "POWER",
       .style = {.size = 13, .color = {0.8f, 0.85f, 0.95f, 1.0f}, .align = HorizontalAlign::Center, .bold = true}});

  ui::MakeImage(scene, root,
                {.name = "Side Back",
                 .rect = ui::RectSpec::Anchored({1, 0.5f}, {-12, -44}, {78, 520}),
                 .color = {0.03f, 0.04f, 0.07f, 0.8f},
                 .cornerRadius = 20.0f});
  ui::MakeImage(scene, root,
                {.name = shot::SpinPickerBase::kBigBallName,
                 .rect = ui::RectSpec::Anchored({1, 0.5f}, {-18, 140}, {66, 66}),
                 .picture = pictures.Get("CueBallSpin")});
  ui::MakeImage(scene, root,
                {.name = "Spin Dot",
                 .rect = ui::RectSpec::Anchored({1, 0.5f}, {-38, 148}, {16, 16}),
                 .picture = pictures.Get("SpinDot")});
  ui::MakeText(
      scene, root,
      {.name = "Spin Label",
       .rect = ui::RectSpec::Anchored({1, 0.5f}, {-12, 112}, {78, 22}),
       .text = "SPIN",
       .style = {.size = 13, .color = {0.8f, 0.85f, 0.95f, 1.0f}, .align = HorizontalAlign::Center, .bold = true}});
  const std::array<const char*, 3> icons{"IconChat", "IconMusic", "IconSettings"};
  for (std::size_t i = 0; i < icons.size(); ++i) {
    const float y = 10.0f - static_cast<float>(i) * 76.0f;
    ui::MakeButton(scene, root,
                   {.name = std::string(icons[i]) + " Button",
                    .rect = ui::RectSpec::Anchored({1, 0.5f}, {-20, y}, {62, 62}),
                    .picture = pictures.Get("Circle"),
                    .color = {0.16f, 0.3f, 0.55f, 1.0f}});
    // The icon is a separate image over the button's face and ignores raycasts, or it would catch
    // presses meant for the button.
    ui::MakeImage(scene, root,
                  {.name = icons[i],
                   .rect = ui::RectSpec::Anchored({1, 0.5f}, {-35, y - 15}, {32, 32}),
                   .picture = pictures.Get(icons[i]),
                   .raycastTarget = false});
  }
  ui::MakeImage(scene, root,
                {.name = "Balance Coin",
                 .rect = ui::RectSpec::Anchored({1, 0}, {-54, 40}, {26, 26}),
                 .picture = pictures.Get("Coin")});
  Text& balance = ui::MakeText(scene, root,
                               {.name = "Balance",
                                .rect = ui::RectSpec::Anchored({1, 0}, {-6, 42}, {48, 22}),
                                .text = "0",
                                .style = {.size = 15, .align = HorizontalAlign::Right, .bold = true, .shadow = true}});
  balance.color = {1.0f, 0.84f, 0.3f, 1.0f};
  balance.GetObject().AddComponent<economy::BankDisplay>();
  Text& fps = ui::MakeText(scene, root,
                           {.name = "Fps",
                            .rect = ui::RectSpec::Anchored({1, 0}, {-8, 12}, {70, 20}),
                            .text = "",
                            .style = {.size = 13, .align = HorizontalAlign::Right}});
  fps.color = {0.7f, 0.75f, 0.8f, 1.0f};
  fps.GetObject().AddComponent<front::FpsCounter>();

  Text& info = ui::MakeText(scene, root,
                            {.name = "Info",
                             .rect = ui::RectSpec::TopCenter({0, -150}, {700, 44}),
                             .text = "Your break! Drag on the table to aim",
                             .style = {.size = 26, .align = HorizontalAlign::Center, .bold = true, .outline = true}});
  info.GetObject().SetTag(match::MatchTags::kInfoText);
}
}  // namespace

void ShowcaseScene::Build(Scene& scene) {
  PictureLibrary& pictures = scene.GetApp().GetRenderer().Pictures();
  GameObject& cameraObject = scene.CreateObject("Main Camera");
  cameraObject.SetTag("MainCamera");
  cameraObject.GetTransform().SetPosition(kCameraPosition);
  Camera& camera = cameraObject.AddComponent<Camera>();
  // This is half the view height in world units: a screen 720 pixels high gives 720 / 174, about
  // 4.14, so one unit covers 87 pixels. A taller screen shows more around the table, not a larger
  // table.
  camera.orthographicSize = camera.screenSize.y / (2.0f * kPixelsPerUnit);
  camera.backgroundColor = {0.05f, 0.06f, 0.09f, 1.0f};

  const TableParts parts = TablePiece::Build(scene);
  GameObject& table = *parts.table;
  const art::ClothMaterials cloths = art::ClothMaterials::Make();
  art::TableDressing::Dress(table, pictures, cloths.blue);
  RegisterShadow(scene, pictures);

  Random& random = scene.GetApp().GetRandom();
  // The list holds the cue ball as its last entry, so this loop dresses it along with the fifteen
  // object balls.
  for (const TableBall& ball : parts.balls) DressBall(ball, table, random);
  // The cue ball a little off the long axis, so the break is cut and both balls show a path.
  const Vec3 cueBall{static_cast<float>(G::kHeadSpotX), kBallY, 0.55f};
  // Replaces the head spot position that TablePiece gave the ball. BuildAim gets the same vector,
  // which keeps the ball and its aim together.
  parts.cueBall->GetTransform().SetPosition(cueBall);
  const Vec3 apex = parts.balls.front().object->GetTransform().Position();
  BuildAim(scene, pictures, cueBall, apex);
  BuildScreen(scene, pictures);
}

}  // namespace scenes
