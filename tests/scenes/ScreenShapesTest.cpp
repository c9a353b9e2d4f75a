// Every scene, its popups and the winner's message on the screens the game ships to: landscape
// phones (19.5:9, 20:9) with a cut-out and rounded corners, the desktop's 16:9 and a 4:3 tablet.
// No widget may leave the safe area, no two buttons a player can reach may overlap, and no two
// buttons of one panel may overlap at all (one would hide the other from the player). On a scene
// as it opens no control is covered: every button is reachable, and the controls drawn in the
// world (the spin pad and button, by the places they are pinned to), the fine-aim strip, the
// slider, the labels of controls and the match's banner and foul line while they show keep clear
// of each other and of every button (the CALL buttons on the black included); the right margin's
// column keeps off the table. The table choices are checked with the advertising
// banner down as well. With BREAKSHOT_SHAPES_DIR set, each case is also written there as a PNG.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "ScreenShapeList.hpp"
#include "art/TableDressing.hpp"
#include "economy/SavedData.hpp"
#include "match/MatchBoard.hpp"
#include "match/TurnDisplay.hpp"
#include "offline/GameManagerAI.hpp"
#include "offline/PlayerAI.hpp"
#include "platform/App.hpp"
#include "platform/ads/AdService.hpp"
#include "platform/ads/HouseAdStage.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/physics/TableGeometry.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Raster.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/WorldPin.hpp"
#include "scenes/SceneCatalog.hpp"
#include "shot/FineAimStrip.hpp"
#include "shot/FirstMatchGuide.hpp"
#include "support/TestDevice.hpp"

namespace {

using platform::GameObject;
using platform::Rect;
using platform::ScreenInsets;
using platform::Vec2;

using scenes_testing::kShapes;
using scenes_testing::Shape;

constexpr float kTolerance = 0.5f;

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x - kTolerance && inner.y >= outer.y - kTolerance &&
         inner.x + inner.width <= outer.x + outer.width + kTolerance &&
         inner.y + inner.height <= outer.y + outer.height + kTolerance;
}

bool Overlap(const Rect& a, const Rect& b) {
  const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w > 1.0f && h > 1.0f;
}

std::string Describe(const Rect& r) {
  char text[80];
  std::snprintf(text, sizeof text, "(%.0f, %.0f, %.0f x %.0f)", r.x, r.y, r.width, r.height);
  return text;
}

// A scroll view shows only what lies in its viewport: its content is not held to the screen.
bool InsideScrollContent(const GameObject& object) {
  for (const GameObject* up = object.Parent(); up; up = up->Parent()) {
    if (up->GetComponent<platform::ScrollRect>()) return true;
  }
  return false;
}

class ScreenShapes : public ::testing::TestWithParam<Shape> {
 protected:
  ScreenShapes() {
    scenes::SceneCatalog::Register(app.Scenes().Table());
    app.GetInput().SetScreenSize(GetParam().size);
    app.GetInput().SetSafeArea(GetParam().safe);
  }

  Rect SafeRect() const {
    const Shape& shape = GetParam();
    return {shape.safe.left, shape.safe.top, shape.size.x - shape.safe.left - shape.safe.right,
            shape.size.y - shape.safe.top - shape.safe.bottom};
  }

  // A button a player can press: what lies under its centre, on the topmost canvas that has
  // anything there, is the button or its own.
  bool Reachable(const platform::Button& button, const Rect& box) {
    std::vector<platform::Canvas*> canvases = app.GetScene().FindObjectsOfType<platform::Canvas>();
    std::stable_sort(canvases.begin(), canvases.end(), [](auto* a, auto* b) { return a->sortOrder > b->sortOrder; });
    const Vec2 centre{box.x + box.width * 0.5f, box.y + box.height * 0.5f};
    for (platform::Canvas* canvas : canvases) {
      const platform::Graphic* hit = canvas->Raycast(centre);
      if (!hit) continue;
      for (const GameObject* up = &hit->GetObject(); up; up = up->Parent()) {
        if (up == &button.GetObject()) return true;
      }
      return false;
    }
    return false;
  }

  void CheckLayout(const std::string& what) {
    SCOPED_TRACE(what + " at " + GetParam().name);
    const Rect safe = SafeRect();
    for (platform::Canvas* canvas : app.GetScene().FindObjectsOfType<platform::Canvas>()) canvas->PrepareLayout();
    for (platform::Graphic* graphic : app.GetScene().FindObjectsOfType<platform::Graphic>()) {
      const GameObject& object = graphic->GetObject();
      const auto* rect = object.GetComponent<platform::RectTransform>();
      if (!rect || !graphic->Enabled() || InsideScrollContent(object)) continue;
      // A turned widget (the wheel's wedges) is held to its own rectangle: its picture is drawn
      // inside that, not in the larger box around the turned corners.
      const Rect box = rect->ScreenPlacement().rect;
      EXPECT_TRUE(Inside(box, safe)) << object.Name() << " " << Describe(box) << " leaves the safe area "
                                     << Describe(safe);
    }
    struct Placed {
      const GameObject* object;
      Rect box;
      bool reachable;
    };
    std::vector<Placed> buttons;
    for (platform::Button* button : app.GetScene().FindObjectsOfType<platform::Button>()) {
      const Rect box = button->GetObject().GetComponent<platform::RectTransform>()->ScreenBounds();
      buttons.push_back({&button->GetObject(), box, Reachable(*button, box)});
    }
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      for (std::size_t j = i + 1; j < buttons.size(); ++j) {
        const Placed& a = buttons[i];
        const Placed& b = buttons[j];
        if (!(a.reachable && b.reachable) && a.object->Parent() != b.object->Parent()) continue;
        EXPECT_FALSE(Overlap(a.box, b.box))
            << a.object->Name() << " " << Describe(a.box) << " overlaps " << b.object->Name() << " " << Describe(b.box);
      }
    }
    if (const char* dir = std::getenv("BREAKSHOT_SHAPES_DIR")) {
      std::string file(dir);
      file.append("/").append(what).append("-").append(GetParam().name).append(".png");
      for (char& c : file) c = c == ' ' ? '_' : c;
      app.GetRenderer().WriteScreenshot(app.GetScene(), file);
    }
  }

  // Every control of the scene as it opens, by its box on the screen.
  std::vector<std::pair<const GameObject*, Rect>> Controls() {
    std::vector<std::pair<const GameObject*, Rect>> controls;
    const auto add = [&](const GameObject& object) {
      if (const auto* rect = object.GetComponent<platform::RectTransform>())
        controls.emplace_back(&object, rect->ScreenBounds());
    };
    for (platform::Button* button : app.GetScene().FindObjectsOfType<platform::Button>()) add(button->GetObject());
    for (platform::Slider* slider : app.GetScene().FindObjectsOfType<platform::Slider>()) add(slider->GetObject());
    for (shot::FineAimStrip* strip : app.GetScene().FindObjectsOfType<shot::FineAimStrip>()) add(strip->GetObject());
    for (platform::WorldPin* pin : app.GetScene().FindObjectsOfType<platform::WorldPin>()) {
      if (pin->place) add(pin->place->GetObject());
    }
    // The labels of controls, and the match's strips of words while they show over the table.
    for (const char* label : {"Spin Label", "Power Label", "Turn Banner", "Foul Line"}) {
      if (GameObject* object = app.GetScene().Find(label)) add(*object);
    }
    // The banner's canvas covers the screen; its strip is what shows.
    if (GameObject* banner = app.GetScene().Find(platform::HouseAdStage::kBannerName)) {
      for (const auto& child : banner->Children()) add(*child);
    }
    return controls;
  }

  static bool Within(const GameObject* inner, const GameObject* outer) {
    for (const GameObject* up = inner; up; up = up->Parent()) {
      if (up == outer) return true;
    }
    return false;
  }

  // The table's outer edge (rails included) on the screen.
  Rect TableOnScreen() {
    const platform::Camera* camera = platform::Camera::Main(app.GetScene());
    using G = platform::TableGeometry;
    const float x =
        static_cast<float>(G::kHalfLength) + art::TableDressing::kCushionWidth + art::TableDressing::kRailWidth;
    const float z =
        static_cast<float>(G::kHalfWidth) + art::TableDressing::kCushionWidth + art::TableDressing::kRailWidth;
    const Vec2 low = camera->WorldToScreen({-x, 0.0f, z});
    const Vec2 high = camera->WorldToScreen({x, 0.0f, -z});
    return {low.x, low.y, high.x - low.x, high.y - low.y};
  }

  void CheckNothingCovered(const std::string& what) {
    SCOPED_TRACE(what + " at " + GetParam().name);
    for (platform::Canvas* canvas : app.GetScene().FindObjectsOfType<platform::Canvas>()) canvas->PrepareLayout();
    for (platform::Button* button : app.GetScene().FindObjectsOfType<platform::Button>()) {
      const Rect box = button->GetObject().GetComponent<platform::RectTransform>()->ScreenBounds();
      EXPECT_TRUE(Reachable(*button, box)) << button->GetObject().Name() << " " << Describe(box) << " is covered";
    }
    const auto controls = Controls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
      for (std::size_t j = i + 1; j < controls.size(); ++j) {
        const auto& [a, boxA] = controls[i];
        const auto& [b, boxB] = controls[j];
        if (Within(a, b) || Within(b, a)) continue;
        EXPECT_FALSE(Overlap(boxA, boxB))
            << a->Name() << " " << Describe(boxA) << " overlaps " << b->Name() << " " << Describe(boxB);
      }
    }
    if (app.GetScene().FindObjectsOfType<platform::WorldPin>().empty()) return;
    const Rect table = TableOnScreen();
    for (const auto& [object, box] : controls) {
      const bool rightColumn = object->GetComponent<shot::FineAimStrip>() || object->Name() == "Spin Label" ||
                               object->Name().ends_with("Place");
      if (!rightColumn) continue;
      EXPECT_FALSE(Overlap(box, table)) << object->Name() << " " << Describe(box) << " lies on the table";
    }
  }

  // Every panel the scene keeps hidden under a canvas (settings, rewards, confirmations), one at a time.
  void CheckPopups(const std::string& scene) {
    std::vector<GameObject*> hidden;
    for (platform::Canvas* canvas : app.GetScene().FindObjectsOfType<platform::Canvas>(true)) {
      for (const auto& child : canvas->GetObject().Children()) {
        if (!child->ActiveSelf() && child->GetComponent<platform::RectTransform>()) hidden.push_back(child.get());
      }
    }
    for (GameObject* popup : hidden) {
      popup->SetActive(true);
      GameObject* canvasObject = popup->Parent();
      const bool canvasShown = canvasObject->ActiveSelf();
      canvasObject->SetActive(true);
      CheckLayout(scene + " " + popup->Name());
      canvasObject->SetActive(canvasShown);
      popup->SetActive(false);
    }
  }

  platform::App app{testing_support::QuietConfig()};
};

TEST_P(ScreenShapes, EverySceneAndPopupKeepsItsWidgetsInTheSafeAreaAndApart) {
  const platform::SceneTable& table = app.Scenes().Table();
  for (std::size_t i = 0; i < table.Count(); ++i) {
    const std::string name = table.NameAt(i);
    app.StartScene(name);
    app.Step(testing_support::kFrame);
    if (app.Scenes().CurrentName() != name) continue;  // a scene that moves straight on
    CheckLayout(name);
    CheckNothingCovered(name);
    CheckPopups(name);
  }
}

// The table choices carry the banner at the top: it covers no control there, the computer's
// levels included.
TEST_P(ScreenShapes, TheBannerOverTheTableChoicesCoversNoControl) {
  for (const char* name : {"Lobby", "AI Lobby"}) {
    app.StartScene(name);
    app.Step(testing_support::kFrame);
    app.Ads().Stage().ShowBanner(platform::AdSize::Banner(), platform::AdPosition::Top);
    app.Step(testing_support::kFrame);
    ASSERT_TRUE(app.Ads().Stage().BannerShowing());
    CheckLayout(std::string(name) + " banner");
    CheckNothingCovered(std::string(name) + " banner");
    app.Ads().Stage().HideBanner();
  }
}

// On the black, where a pocket is called, the turn's banner and the foul line show over the
// table beside the six CALL buttons: they cover none of them, nor any other control.
TEST_P(ScreenShapes, TheTurnBannerAndFoulLineCoverNoCallButton) {
  app.StartScene("AI");
  testing_support::RunFor(app, 0.5);
  platform::Scene& scene = app.GetScene();
  for (int pocket = 1; pocket <= 6; ++pocket) {
    GameObject* call = scene.Find("Call Pocket " + std::to_string(pocket), true);
    ASSERT_TRUE(call);
    call->SetActive(true);
  }
  auto& display = *scene.FindObjectOfType<match::TurnDisplay>();
  display.ShowTurn(1, false);
  display.ShowFoul(match::Foul::Scratch, 2);
  app.Step(testing_support::kFrame);
  ASSERT_TRUE(scene.Find("Turn Banner") && scene.Find("Foul Line"));
  CheckLayout("AI banner and calls");
  CheckNothingCovered("AI banner and calls");
}

TEST_P(ScreenShapes, TheWinnersMessageFitsTheMatchScreen) {
  app.StartScene("AI");
  testing_support::RunFor(app, 0.5);
  offline::PlayerAI* player = nullptr;
  for (offline::PlayerAI* seat : app.GetScene().FindObjectsOfType<offline::PlayerAI>()) {
    if (seat->isLocal) player = seat;
  }
  ASSERT_TRUE(player);
  player->WinByWrongHole();
  app.Step(testing_support::kFrame);
  CheckLayout("AI winner");
}

// Each first-match hint in the match against the computer: its words fit its box, and the box
// lies beside the control it names (the cloth, POWER, SPIN, the pocket calls), never on it.
TEST_P(ScreenShapes, EveryFirstMatchHintFitsItsBoxBesideItsControl) {
  using shot::FirstMatchGuide;
  using shot::Hint;
  using G = platform::TableGeometry;
  offline::GameManagerAI::wageAI(app) = 500;
  app.StartScene("AI");
  // Past the turn's banner, which the hints wait for.
  testing_support::RunFor(app, 2.1);
  platform::Scene& scene = app.GetScene();
  const FirstMatchGuide& guide = *scene.FindObjectOfType<FirstMatchGuide>();
  const platform::Camera& camera = *platform::Camera::Main(scene);
  const auto screenBox = [&](platform::Vec3 a, platform::Vec3 b) {
    const Vec2 p = camera.WorldToScreen(a);
    const Vec2 q = camera.WorldToScreen(b);
    return Rect{std::min(p.x, q.x), std::min(p.y, q.y), std::abs(q.x - p.x), std::abs(q.y - p.y)};
  };
  const auto boundsOf = [&](const char* name) {
    return scene.Find(name, true)->GetComponent<platform::RectTransform>()->ScreenBounds();
  };
  const platform::WorldSphere spin = scene.Find("Spin Button")->GetComponent<platform::SphereCollider>()->WorldShape();
  const Rect cloth = screenBox({G::kLeft, 0, G::kBottom}, {G::kRight, 0, G::kTop});
  const Rect spinButton =
      screenBox(spin.centre - platform::Vec3(spin.radius), spin.centre + platform::Vec3(spin.radius));
  platform::Raster measure(app.GetRenderer().GetFonts());
  measure.Resize(GetParam().size, 1.0f);
  for (const Hint hint : {Hint::Aim, Hint::Power, Hint::Spin, Hint::CallBlack}) {
    const std::string name(FirstMatchGuide::Line(hint).text);
    SCOPED_TRACE(name);
    if (hint == Hint::CallBlack) {
      match::MatchState& state = match::MatchBoard::Of(scene).state;
      state.GiveGroups(1, match::BallKind::solid);
      state.groupsGiven = true;
      for (const match::BallColor color : match::kGroupColors) state.Pot(color, match::BallKind::solid);
    }
    app.Store().SetInt(shot::FirstMatchGuide::kDoneKey, (1 << static_cast<int>(hint)) - 1);
    testing_support::RunFor(app, 0.2);
    ASSERT_EQ(guide.Showing(), hint);
    CheckLayout("AI hint " + name);
    const Rect box = boundsOf("Hint");
    const platform::Text& words = *scene.Find("Hint Text")->GetComponent<platform::Text>();
    platform::TextStyle drawn = words.style;
    drawn.size *= words.GetRect()->RootCanvas()->ScaleFactor();
    const Vec2 needed = measure.MeasureText(words.GetText(), drawn);
    EXPECT_LE(needed.x, box.width - drawn.size) << "room for the words and a margin";
    EXPECT_LE(needed.y, box.height);
    std::vector<Rect> controls;
    if (hint == Hint::Aim) controls = {cloth};
    if (hint == Hint::Power) controls = {boundsOf("Power")};
    if (hint == Hint::Spin) controls = {spinButton};
    for (int pocket = 1; hint == Hint::CallBlack && pocket <= 6; ++pocket) {
      controls.push_back(boundsOf(("Call Pocket " + std::to_string(pocket)).c_str()));
    }
    for (const Rect& control : controls) {
      EXPECT_FALSE(Overlap(box, control)) << Describe(box) << " covers " << Describe(control);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapes, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
