// Frames drawn by the headless renderer, checked region by region: things appear at their world
// place, hidden things do not, order and materials show, and states animate.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>

#include "art/BallRenderer.hpp"
#include "art/GameArt.hpp"
#include "platform/App.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/render/Animator.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "support/TestDevice.hpp"

namespace {
using namespace platform;

constexpr Color kBackground{0.0f, 0.0f, 0.0f, 1.0f};

struct Rgb {
  int r, g, b;
};

// An empty world seen from above on a black ground. Tests add objects and then read single pixels
// at world places.
struct WorldFixture : ::testing::Test {
  App app{testing_support::QuietConfig()};
  // This reference is taken from app, so app has to be declared before it: members are initialised
  // in the order of their declaration.
  Scene& scene = app.GetScene();
  Camera* camera = nullptr;

  void SetUp() override {
    GameObject& object = scene.CreateObject("Main Camera");
    object.SetTag("MainCamera");
    object.GetTransform().SetPosition({0.0f, 20.0f, 0.0f});
    camera = &object.AddComponent<Camera>();
    // The size is half the visible height: 10 units fill 720 rows, and the 1280 columns show about
    // 8.9 units to either side of the centre.
    camera->orthographicSize = 5.0f;  // 72 pixels a unit
    camera->backgroundColor = kBackground;
  }
  // Fractions are cut off and alpha is ignored. The point must lie inside the frame, since the
  // index is not checked.
  Rgb PixelAt(const Bitmap& frame, Vec2 screen) const {
    const std::size_t i = (static_cast<std::size_t>(screen.y) * static_cast<std::size_t>(frame.width) +
                           static_cast<std::size_t>(screen.x)) *
                          4;
    return {frame.rgba[i], frame.rgba[i + 1], frame.rgba[i + 2]};
  }
  // Every call captures the scene again, so a change made between two calls shows in the second
  // without a step of the app.
  Rgb WorldPixel(Vec3 world) {
    const Bitmap& frame = app.GetRenderer().Capture(scene);
    return PixelAt(frame, camera->WorldToScreen(world));
  }
  // One unit is 72 pixels, so the square reaches 36 pixels from its centre. Its corners are
  // rounded, so samples belong away from them.
  SpriteRenderer& Square(const std::string& name, Vec3 at, Color color, int order = 0) {
    GameObject& object = scene.CreateObject(name);
    object.GetTransform().SetPosition(at);
    SpriteRenderer& sprite = object.AddComponent<SpriteRenderer>();
    sprite.picture = app.GetRenderer().Pictures().Get("RoundedSquare");
    sprite.color = color;
    sprite.size = {1.0f, 1.0f};
    sprite.sortingOrder = order;
    return sprite;
  }
  art::BallRenderer& Ball(Vec3 at, int color, int kind) {
    GameObject& object = scene.CreateObject("Ball");
    object.GetTransform().SetPosition(at);
    // The scale is the diameter: 0.6 gives a radius of 0.3, about 22 pixels on screen.
    object.GetTransform().SetLocalScale(Vec3(0.6f));
    art::BallRenderer& ball = object.AddComponent<art::BallRenderer>();
    ball.look = art::BallLook::Standard(color, kind);
    return ball;
  }
};

// The small margin above zero allows for rounding but not for a faint trace of a shape.
bool IsBackground(Rgb p) { return p.r < 8 && p.g < 8 && p.b < 8; }
bool IsRed(Rgb p) { return p.r > 120 && p.g < 60 && p.b < 60; }
// Blue may be a little lower than red and green, so a slightly warm white still passes.
bool IsWhite(Rgb p) { return p.r > 170 && p.g > 170 && p.b > 160; }

TEST_F(WorldFixture, BallIsDrawnAtItsWorldPlaceAndNowhereElse) {
  Ball({2.0f, 0.15f, -1.0f}, 5, 0).GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
  // The sample is 0.22 from the ball's centre, inside its radius of 0.3. The last check below is
  // 0.4 away and so outside.
  EXPECT_TRUE(IsRed(WorldPixel({1.78f, 0.0f, -1.0f}))) << "outside the number disc";
  EXPECT_TRUE(IsBackground(WorldPixel({2.0f, 0.0f, 1.0f}))) << "mirrored in z: empty";
  EXPECT_TRUE(IsBackground(WorldPixel({-2.0f, 0.0f, -1.0f}))) << "mirrored in x: empty";
  EXPECT_TRUE(IsBackground(WorldPixel({2.0f, 0.0f, -1.4f}))) << "just past the ball's radius";
}

TEST_F(WorldFixture, HiddenObjectsAndDisabledRenderersAreNotDrawn) {
  // Three ways of not being shown are tried side by side: an inactive object, a disabled renderer,
  // and an active child under an inactive parent.
  SpriteRenderer& hidden = Square("Hidden", {-2, 0, 0}, {1, 0, 0, 1});
  SpriteRenderer& disabled = Square("Disabled", {2, 0, 0}, {1, 0, 0, 1});
  GameObject& parent = scene.CreateObject("Parent");
  SpriteRenderer& child = Square("Child", {0, 0, 2}, {1, 0, 0, 1});
  // The parent stands at the origin without any turn, so the child's place is the same whether it
  // is read as local or as world.
  child.GetObject().SetParent(&parent);
  hidden.GetObject().SetActive(false);
  disabled.SetEnabled(false);
  parent.SetActive(false);
  EXPECT_TRUE(IsBackground(WorldPixel({-2, 0, 0})));
  EXPECT_TRUE(IsBackground(WorldPixel({2, 0, 0})));
  EXPECT_TRUE(IsBackground(WorldPixel({0, 0, 2}))) << "a shown child of a hidden parent";
  // Showing the object again proves that the empty pixel came from hiding it and not from looking
  // in the wrong spot.
  hidden.GetObject().SetActive(true);
  EXPECT_TRUE(IsRed(WorldPixel({-2, 0, 0})));
}

TEST_F(WorldFixture, ThingsAtNonFinitePlacesDrawNothing) {
  // NaN compares false with every number, so a test such as \"x is left of the edge or right of
  // it\" lets it through. It needs to be handled on its own.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  Ball({nan, 0.15f, 0.0f}, 5, 0);
  Square("Far", {0.0f, 0.0f, std::numeric_limits<float>::infinity()}, {1, 0, 0, 1});
  GameObject& object = scene.CreateObject("Line");
  LineRenderer& line = object.AddComponent<LineRenderer>();
  // The middle point is not a number, while the last is finite but far beyond the range of an int,
  // so a plain conversion to a pixel would be undefined. Both segments touch the bad middle point.
  line.SetPositions({{0.0f, 0.0f, 0.0f}, {nan, 0.0f, 1.0f}, {1e30f, 0.0f, 0.0f}});
  line.startColor = line.endColor = {1, 0, 0, 1};
  // The spot is away from the origin, where the line begins. Getting a frame back at all is part
  // of what is tested.
  EXPECT_TRUE(IsBackground(WorldPixel({-1.0f, 0.0f, -1.0f})));
}

TEST_F(WorldFixture, HigherSortingOrderDrawsOnTopWhateverTheSceneOrder) {
  // The higher order is created first, so drawing in creation order would put the blue square on
  // top. Red spans x from -0.5 to 0.5 and blue from 0 to 1; they overlap at 0.25, and 0.9 is blue
  // alone.
  Square("Top", {0, 0, 0}, {1, 0, 0, 1}, 5);
  Square("Bottom", {0.5f, 0, 0}, {0, 0, 1, 1}, -5);
  EXPECT_TRUE(IsRed(WorldPixel({0.25f, 0, 0}))) << "the overlap shows the higher order";
  const Rgb right = WorldPixel({0.9f, 0, 0});
  EXPECT_GT(right.b, 200);
}

TEST_F(WorldFixture, SpriteFollowsItsObjectsYawAndPivot) {
  // A 2 × 0.2 bar pivoted at its right end, turned to point along +z: it must run down the
  // screen from the pivot (its body lies at -x before the turn, so at -z after it).
  GameObject& object = scene.CreateObject("Bar");
  object.GetTransform().SetEulerAngles({0.0f, -90.0f, 0.0f});
  SpriteRenderer& bar = object.AddComponent<SpriteRenderer>();
  bar.picture = app.GetRenderer().Pictures().Get("RoundedSquare");
  bar.size = {2.0f, 0.2f};
  // An x of 1 puts the pivot on the right edge, so before the turn the bar covers x from -2 to 0.
  bar.pivot = {1.0f, 0.5f};
  // After the turn the bar covers z from -2 to 0, and this is its middle. The next check looks
  // where the middle would be without the turn, the one after it on the far side of the pivot.
  EXPECT_FALSE(IsBackground(WorldPixel({0.0f, 0.0f, -1.0f})));
  EXPECT_TRUE(IsBackground(WorldPixel({-1.0f, 0.0f, 0.0f}))) << "not left of the pivot any more";
  EXPECT_TRUE(IsBackground(WorldPixel({0.0f, 0.0f, 1.0f}))) << "not past the pivot";
}

TEST_F(WorldFixture, TheStripeTurnsWithTheBallAndTheNumberDiscAlwaysFacesUp) {
  art::BallRenderer& ball = Ball({0.0f, 0.15f, 0.0f}, 5, 1);
  const Vec3 rim{-0.22f, 0.0f, 0.0f};  // on the lit side, outside the disc
  // The order matters: entry 0 is the unturned ball and entry 2 the quarter turn about y, and
  // these two are compared below.
  const std::vector<Vec3> turns{{0, 0, 0}, {90, 0, 0}, {0, 90, 0}, {35, 60, 20}};
  std::vector<bool> whiteAtRim;
  for (const Vec3& degrees : turns) {
    ball.GetTransform().SetEulerAngles(degrees);
    // The disc's middle carries the number's ink, so look near its upper edge.
    EXPECT_TRUE(IsWhite(WorldPixel({0.0f, 0.0f, 0.12f}))) << "the disc at " << degrees.x << "," << degrees.z;
    whiteAtRim.push_back(IsWhite(WorldPixel(rim)));
  }
  // The two are only required to differ, so the test does not depend on which of them shows the
  // white band at the rim.
  EXPECT_NE(whiteAtRim[0], whiteAtRim[2]) << "a quarter turn about y brings the band round";
  // The look is replaced on the same ball, which has to show it at the next capture. With a solid,
  // every one of the turns must leave the rim red.
  ball.look = art::BallLook::Standard(5, 0);
  for (const Vec3& degrees : turns) {
    ball.GetTransform().SetEulerAngles(degrees);
    EXPECT_TRUE(IsRed(WorldPixel(rim))) << "a solid is red all round its disc";
  }
}

TEST_F(WorldFixture, HighContrastColoursKeepTheNumberAndTheGroup) {
  for (int number = 0; number <= 15; ++number) {
    const art::BallLook look = art::BallLook::ForNumber(number, true);
    EXPECT_EQ(look.number, number);
    // The group follows from the number: 9 to 15 are striped, while 0 to 8, the black and the cue
    // ball included, are not.
    EXPECT_EQ(look.striped, number > 8);
    const art::BallLook standard = art::BallLook::ForNumber(number, false);
    EXPECT_EQ(standard.number, number);
  }
  // Vermilion has more green in it than a plain red, so the green channel tells the two palettes
  // apart.
  EXPECT_GT(art::BallLook::ForNumber(3, true).color.g, art::BallLook::ForNumber(3, false).color.g)
      << "the red moves towards vermilion, away from the green's darkness";
}

TEST_F(WorldFixture, LineIsDrawnBetweenItsPointsWithItsWidth) {
  GameObject& object = scene.CreateObject("Line");
  LineRenderer& line = object.AddComponent<LineRenderer>();
  // The path runs along z = 1 from x = -3 to 3 and then turns down to z = -2, so it has one corner
  // and two segments.
  line.SetPositions({{-3.0f, 0.0f, 1.0f}, {3.0f, 0.0f, 1.0f}, {3.0f, 0.0f, -2.0f}});
  line.startWidth = line.endWidth = 0.2f;
  line.startColor = line.endColor = {1, 0, 0, 1};
  EXPECT_TRUE(IsRed(WorldPixel({0.0f, 0.0f, 1.0f})));
  // The width of 0.2 reaches 0.1, or 7.2 pixels, to each side. The sample at 1.08 is 0.08 off the
  // middle and inside; the one at 1.2 is twice the half width away and outside.
  EXPECT_TRUE(IsRed(WorldPixel({0.0f, 0.0f, 1.08f}))) << "within half the width";
  EXPECT_TRUE(IsBackground(WorldPixel({0.0f, 0.0f, 1.2f}))) << "past half the width";
  EXPECT_TRUE(IsRed(WorldPixel({3.0f, 0.0f, -1.0f}))) << "the second segment";
  EXPECT_TRUE(IsBackground(WorldPixel({-3.5f, 0.0f, 1.0f}))) << "before the first point";
  line.SetEnabled(false);
  EXPECT_TRUE(IsBackground(WorldPixel({0.0f, 0.0f, 1.0f})));
}

TEST_F(WorldFixture, LineInLocalSpaceFollowsItsObject) {
  GameObject& object = scene.CreateObject("Ring");
  object.GetTransform().SetPosition({2.0f, 0.0f, 0.0f});
  object.GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
  LineRenderer& line = object.AddComponent<LineRenderer>();
  line.useWorldSpace = false;
  // Local +y lies along world +z once the object is tipped flat.
  line.SetPositions({{0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}});
  line.startWidth = line.endWidth = 0.2f;
  line.startColor = line.endColor = {1, 0, 0, 1};
  EXPECT_TRUE(IsRed(WorldPixel({2.0f, 0.0f, 0.5f})));
  // If the turn were applied but not the position, the line would pass through this spot.
  EXPECT_TRUE(IsBackground(WorldPixel({0.0f, 0.0f, 0.5f})));
}

TEST_F(WorldFixture, SwappedMaterialShowsOnTheNextFrame) {
  GameObject& object = scene.CreateObject("Cloth");
  MeshRenderer& mesh = object.AddComponent<MeshRenderer>();
  // The mesh spans 4 units in x and 2 in z around its object, so the sample at (1, 0.5) is well
  // inside.
  mesh.mesh = std::make_shared<const Mesh>(Mesh::Rectangle({4.0f, 2.0f}));
  mesh.SetMaterial(std::make_shared<Material>(Material{"Red", {0.8f, 0.1f, 0.1f, 1.0f}}));
  EXPECT_TRUE(IsRed(WorldPixel({1.0f, 0.0f, 0.5f})));
  // Only the material changes, with the mesh and its place the same, so the renderer has to notice
  // the new colour itself.
  mesh.SetMaterial(std::make_shared<Material>(Material{"Blue", {0.1f, 0.1f, 0.8f, 1.0f}}));
  const Rgb blue = WorldPixel({1.0f, 0.0f, 0.5f});
  EXPECT_GT(blue.b, 150);
  EXPECT_LT(blue.r, 60);
  // Moved to x = 5 the mesh covers 3 to 7, which leaves the sample at x = 1 bare.
  object.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
  EXPECT_TRUE(IsBackground(WorldPixel({1.0f, 0.0f, 0.5f}))) << "a moved mesh leaves its old place";
}

TEST_F(WorldFixture, CushionWearingTheClothFollowsItsSwap) {
  GameObject& clothObject = scene.CreateObject("Cloth");
  MeshRenderer& cloth = clothObject.AddComponent<MeshRenderer>();
  cloth.mesh = std::make_shared<const Mesh>(Mesh::Rectangle({2.0f, 2.0f}));
  cloth.SetMaterial(std::make_shared<Material>(Material{"Blue", {0.1f, 0.1f, 0.8f, 1.0f}}));
  GameObject& cushionObject = scene.CreateObject("Cushions");
  // The cushion covers x from 2.5 to 3.5 and the cloth only -1 to 1, so a sample at x = 3 shows
  // the cushion alone.
  cushionObject.GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
  MeshRenderer& cushion = cushionObject.AddComponent<MeshRenderer>();
  cushion.mesh = std::make_shared<const Mesh>(Mesh::Rectangle({1.0f, 1.0f}));
  // The cushion's own material stays the blue one throughout. While the cloth it refers to exists,
  // that cloth's current material is drawn instead, which is why the swap below shows on both.
  cushion.SetMaterial(cloth.GetMaterial());
  cushion.wearsMaterialOf = RefTo(cloth);
  cloth.SetMaterial(std::make_shared<Material>(Material{"Red", {0.8f, 0.1f, 0.1f, 1.0f}}));
  EXPECT_TRUE(IsRed(WorldPixel({3.0f, 0.0f, 0.0f})));
  // The cloth reference must not be used after this. The cushion still refers to it and has to
  // notice that it is gone; a step runs before the check.
  scene.Destroy(clothObject);
  app.Step(testing_support::kFrame);
  EXPECT_FALSE(IsRed(WorldPixel({3.0f, 0.0f, 0.0f}))) << "with the cloth gone it wears its own again";
}

TEST_F(WorldFixture, AnimatorFadesItsSpriteOverTheStateLength) {
  SpriteRenderer& sprite = Square("Sign", {0, 0, 0}, Color::White());
  Animator& animator = sprite.GetObject().AddComponent<Animator>();
  // The opacity goes from 1 to 0 within one second. Halfway, white over black gives 0.5 * 255,
  // about 128, and the tolerance of 12 levels equals about 0.05 seconds of the fade.
  animator.AddState(AnimatorState::Fade("FadeOut", 1.0f, 0.0f, 1.0f));
  animator.Play("FadeOut");
  SpriteRenderer& child = Square("Child", {2, 0, 0}, Color::White());
  // The child joins after the animation has started, so the fade has to reach it through its
  // parent while drawing or playing, not from a list made at the start.
  child.GetObject().SetParent(&sprite.GetObject());
  testing_support::RunFor(app, 0.5);
  EXPECT_NEAR(WorldPixel({0, 0, 0}).r, 128, 12);
  EXPECT_NEAR(WorldPixel({2, 0, 0}).r, 128, 12) << "children fade with their parent";
  // This brings the total to 1.5 seconds, past the end of the state. The sprite has to stay at its
  // last value instead of coming back or starting over.
  testing_support::RunFor(app, 1.0);
  EXPECT_TRUE(IsBackground(WorldPixel({0, 0, 0})));
  EXPECT_FALSE(animator.IsPlaying());
  // A name without a state leaves the current one in place and is reported in the log.
  animator.Play("NoSuchState");
  EXPECT_EQ(animator.CurrentState(), "FadeOut") << "an unknown state changes nothing";
  EXPECT_TRUE(app.GetLog().Contains("NoSuchState"));
}

TEST_F(WorldFixture, PulseScalesTheObjectBackAndForthAroundItsOwnScale) {
  GameObject& object = scene.CreateObject("Pulse");
  object.GetTransform().SetLocalScale(Vec3(2.0f));
  Animator& animator = object.AddComponent<Animator>();
  // The factors multiply the object's own scale of 2: after one second it is 2 * 1.5 = 3, and
  // after another it is back at 2. The length of 1 second is thus the time of one way.
  animator.AddState(AnimatorState::Pulse("Pulse", 1.0f, 1.5f, 1.0f));
  animator.Play("Pulse");
  testing_support::RunFor(app, 1.0);
  EXPECT_NEAR(object.GetTransform().LocalScale().x, 3.0f, 0.05f);
  testing_support::RunFor(app, 1.0);
  EXPECT_NEAR(object.GetTransform().LocalScale().x, 2.0f, 0.05f) << "back to the start";
  animator.Play("Pulse");
  EXPECT_NEAR(object.GetTransform().LocalScale().x, 2.0f, 0.05f) << "a replay does not compound the scale";
}

TEST_F(WorldFixture, DebugViewOutlinesCollidersAndVolumesOnlyWhenAsked) {
  GameObject& volume = scene.CreateObject("Volume");
  volume.GetTransform().SetPosition({-2.0f, 0.0f, 0.0f});
  SphereCollider& sphere = volume.AddComponent<SphereCollider>();
  // The outline seen from above is a circle of radius 1 around x = -2, which passes through the
  // rim point at z = 1. The box is 2 wide around x = 2, so its edge lies at x = 3.
  sphere.SetRadius(1.0f);
  sphere.SetTrigger(true);
  GameObject& block = scene.CreateObject("Block");
  block.GetTransform().SetPosition({2.0f, 0.0f, 0.0f});
  block.AddComponent<BoxCollider>().SetSize({2.0f, 1.0f, 2.0f});
  app.Step(testing_support::kFrame);
  const Vec3 rim{-2.0f, 0.0f, 1.0f}, edge{3.0f, 0.0f, 0.0f};
  EXPECT_TRUE(IsBackground(WorldPixel(rim))) << "nothing without the debug view";
  // No object changes here, so the renderer must react to the flag itself and not keep the earlier
  // picture.
  app.GetRenderer().showColliders = true;
  const Rgb yellow = WorldPixel(rim);
  EXPECT_GT(yellow.r, 120);
  EXPECT_GT(yellow.g, 100);
  // Strong red and green with little blue make yellow. The limit is relative to green, so it holds
  // for an outline blended with the black ground as well.
  EXPECT_LT(yellow.b, yellow.g / 3) << "a trigger volume is yellow";
  const Rgb green = WorldPixel(edge);
  EXPECT_GT(green.g, 120);
  EXPECT_LT(green.r, green.g / 2) << "a solid collider is green";
  EXPECT_TRUE(IsBackground(WorldPixel({-2.0f, 0.0f, 0.0f}))) << "outlines only";
}

// A small component that is also a screen layer. Its box is in screen pixels, independent of the
// camera, and its order decides what it covers.
struct Panel : Component, ScreenLayer {
  int order = 0;
  Rect box;
  Color color;
  int LayerOrder() const override { return order; }
  void DrawScreen(Painter& painter) override { painter.FillRect(box, color); }
};

TEST_F(WorldFixture, ScreenLayersDrawOverTheWorldByOrderAndOnlyWhenShown) {
  Square("Under", {0, 0, 0}, {0, 0, 1, 1});
  // The layer with the higher order is created first, so the order of creation would give the
  // opposite result.
  Panel& top = scene.CreateObject("Top").AddComponent<Panel>();
  top.order = 2;
  // The red box covers 600 to 680 by 320 to 400, inside the green one of 560 to 720 by 280 to 440.
  // At (640, 360) both lie over the blue square, while (570, 290) is in green alone.
  top.box = {600, 320, 80, 80};
  top.color = {1, 0, 0, 1};
  Panel& below = scene.CreateObject("Below").AddComponent<Panel>();
  below.order = 1;
  below.box = {560, 280, 160, 160};
  below.color = {0, 1, 0, 1};
  const Bitmap& frame = app.GetRenderer().Capture(scene);
  EXPECT_TRUE(IsRed(PixelAt(frame, {640, 360})));
  EXPECT_GT(PixelAt(frame, {570, 290}).g, 200);
  top.GetObject().SetActive(false);
  const Bitmap& again = app.GetRenderer().Capture(scene);
  // The pixel that was red now shows the layer beneath it.
  EXPECT_GT(PixelAt(again, {640, 360}).g, 200) << "a hidden layer is not drawn";
}

TEST_F(WorldFixture, ScreenshotIsAPngFileAndABadPathIsRefused) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "render_test_shot.png";
  ASSERT_TRUE(app.GetRenderer().WriteScreenshot(scene, file.string()));
  std::ifstream in(file, std::ios::binary);
  char signature[8] = {};
  in.read(signature, 8);
  // A PNG file starts with a byte that is not text, followed by the letters PNG, so the comparison
  // skips the first byte.
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
  std::filesystem::remove(file);
  // The folder does not exist and must not be created: the call returns false and the reason goes
  // to the log.
  EXPECT_FALSE(app.GetRenderer().WriteScreenshot(scene, "/no/such/folder/shot.png"));
  EXPECT_TRUE(app.GetLog().Contains("cannot be written"));
}

TEST_F(WorldFixture, EveryNamedPictureIsMadeAndAnUnknownNameIsReported) {
  // The art's pictures have to be installed before the names are listed, or the avatars would be
  // missing.
  art::GameArt::Install(app);
  PictureLibrary& pictures = app.GetRenderer().Pictures();
  const std::vector<std::string> names = pictures.Names();
  // Searching backwards from position 0 can match only at the very start, so this counts the names
  // that begin with the word.
  EXPECT_GE(std::count_if(names.begin(), names.end(), [](const std::string& n) { return n.rfind("Avatar", 0) == 0; }),
            8);
  for (const std::string& name : names) {
    const Picture picture = pictures.Get(name);
    ASSERT_TRUE(picture) << name;
    int opaque = 0;
    // Starting at byte 3 and going in steps of 4 reads only the alpha values. One pixel more than
    // half opaque is enough for a picture to pass.
    for (std::size_t i = 3; i < picture->rgba.size(); i += 4) opaque += picture->rgba[i] > 128 ? 1 : 0;
    EXPECT_GT(opaque, 0) << name << " is blank";
  }
  // This compares the shared pointers and not the pixels, so the second request has to return the
  // very same bitmap.
  EXPECT_EQ(pictures.Get("Coin"), pictures.Get("Coin")) << "made once";
  // An unknown name still gives a picture that can be drawn, so callers get no null, and the log
  // tells which name was asked for.
  EXPECT_TRUE(pictures.Get("NoSuchPicture"));
  EXPECT_TRUE(app.GetLog().Contains("NoSuchPicture"));
}

}  // namespace

namespace {

// Runs only where a display exists (xvfb-run); elsewhere it reports itself skipped.
TEST(WindowTest, OpensDrawsAndPumpsEvents) {
  const char* display = std::getenv("DISPLAY");
  // An empty value counts the same as one that is not set.
  if (!display || !*display) GTEST_SKIP() << "no display";
  platform::App app{testing_support::QuietConfig()};
  platform::GameObject& eye = app.GetScene().CreateObject("Main Camera");
  eye.AddComponent<platform::Camera>().backgroundColor = {0.0f, 0.0f, 1.0f, 1.0f};
  platform::Renderer& renderer = app.GetRenderer();
  // The state is checked on both sides of OpenWindow(), because opening the window is what
  // switches the device from drawing on request to drawing on its own.
  EXPECT_FALSE(renderer.DrawingWanted()) << "headless devices draw nothing on their own";
  ASSERT_TRUE(renderer.OpenWindow());
  EXPECT_TRUE(renderer.DrawingWanted());
  EXPECT_TRUE(renderer.PumpEvents());
  app.Step(testing_support::kFrame);
  const platform::Bitmap& frame = renderer.Capture(app.GetScene());
  EXPECT_EQ(frame.width, 1280);
  // Byte 2 is the blue of the top left pixel, which only the background reaches in this scene.
  EXPECT_GT(frame.rgba[2], 200) << "the camera's background";
}

}  // namespace
