// Every message the match screen and the table choice show, with the longest name a player may
// have, set in the box that shows it on every screen shape: it must fit the box (a fitting text
// may shrink, but not below its floor), neither spilling out of its pill nor running off the
// screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenShapeList.hpp"
#include "match/Foul.hpp"
#include "match/TurnMessages.hpp"
#include "online/GameManager.hpp"
#include "online/PlayersOnline.hpp"
#include "online/WaitingLine.hpp"
#include "platform/App.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/TextLayout.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/SceneCatalog.hpp"
#include "scenes/TableChoice.hpp"
#include "support/TestDevice.hpp"

namespace {

using match::Foul;
using match::TurnMessages;
using scenes_testing::kShapes;
using scenes_testing::Shape;

// As wide as a name the room service lets through can be.
const std::string kLongestName(online::GameManager::kMaxNameLength, 'W');
// Both opponents are worded for because the messages depend on who is across the table. kPerson
// reads kLongestName while it is initialised, so it must stay defined below it: globals of one
// file are set up in order of definition.
const match::Opponent kComputer{};
const match::Opponent kPerson{.name = kLongestName, .isComputer = false};
// Listed by hand: a foul added to the enum is not measured until it is added here too.
constexpr Foul kFouls[] = {Foul::Scratch, Foul::OtherGroup, Foul::BlackEarly, Foul::BlackWrongPocket};

// One widget, found by scene and object name, with the messages to be measured in it.
struct Box {
  const char* scene;
  const char* object;
  std::vector<std::string> messages;
};

// Nine strings: the time-up line, then two opponents by two values of local by two of inHand.
std::vector<std::string> Banners() {
  std::vector<std::string> all{std::string(TurnMessages::kTimeUp)};
  for (const match::Opponent& opponent : {kComputer, kPerson}) {
    const TurnMessages words(opponent);
    for (const bool local : {true, false}) {
      for (const bool inHand : {true, false}) all.push_back(words.Banner(local, inHand));
    }
  }
  return all;
}

// With endingOnly false this gives 2 opponents x 4 fouls x 2 sides = 16 lines. With it true, only
// fouls that LosesTheMatch accepts remain, which are the ones measured as the winner's reason.
std::vector<std::string> FoulLines(bool endingOnly) {
  std::vector<std::string> all;
  for (const match::Opponent& opponent : {kComputer, kPerson}) {
    const TurnMessages words(opponent);
    for (const Foul foul : kFouls) {
      if (endingOnly && !TurnMessages::LosesTheMatch(foul)) continue;
      for (const bool local : {true, false}) all.push_back(words.FoulLine(foul, local));
    }
  }
  return all;
}

std::vector<std::string> Titles() {
  return {TurnMessages(kComputer).WinnerTitle(false), TurnMessages(kPerson).WinnerTitle(false),
          TurnMessages(kPerson).WinnerTitle(true)};
}

// The sentences spelled out here are measured as typed, so rewording one elsewhere does not change
// what is tested; the last three entries follow their classes.
std::vector<std::string> InfoLines() {
  return {kLongestName + " won!",
          "Black ball scored. " + kLongestName + " won!",
          "Player put black ball to wrong hole. " + kLongestName + " won!",
          "Player left. You won!",
          "Opponent left the game. " + kLongestName + " won!",
          "You are Stripes!",
          online::PlayersOnline::kNotice,
          online::WaitingLine::Line(20.0f),
          online::GameManager::kConnectionLost};
}

// Entries of one scene are kept together, since the test starts a scene whenever the name differs
// from the current one.
std::vector<Box> Boxes() {
  return {
      {"AI", "Turn Banner Text", Banners()},
      {"AI", "Foul Line Text", FoulLines(false)},
      {"AI", "Winner Title", Titles()},
      {"AI", "Winner Reason", FoulLines(true)},
      {"AI", "Winner Prize", {TurnMessages::PrizeLine(100000)}},
      {"AI", "Info", InfoLines()},
      {"AI", "Name", {kLongestName}},
      {"AI Lobby",
       scenes::TableChoice::kLastResultName,
       {TurnMessages::ResultLine(true, 100000), TurnMessages::ResultLine(false, 50000)}},
      {"AI Lobby",
       "Error",
       {"Not enough money to play", "Your progress cannot be saved right now: free some space to play for coins."}},
  };
}

class TextFit : public ::testing::TestWithParam<Shape> {
 protected:
  // The screen's size and safe area are set before any scene starts, so each scene is laid out for
  // the shape from its first frame.
  TextFit() {
    scenes::SceneCatalog::Register(app.Scenes().Table());
    app.GetInput().SetScreenSize(GetParam().size);
    app.GetInput().SetSafeArea(GetParam().safe);
  }

  // The message set as the raster would draw it in the widget's box; true when it fits there.
  bool Fits(platform::Text& text, const std::string& message, std::string& why) {
    // Layout is prepared before the placement is read, so the box belongs to this screen shape.
    platform::Canvas* canvas = text.GetObject().GetComponent<platform::RectTransform>()->RootCanvas();
    canvas->PrepareLayout();
    const platform::Rect box = text.GetObject().GetComponent<platform::RectTransform>()->ScreenPlacement().rect;
    platform::TextStyle drawn = text.style;
    // The style's size is in canvas units and the box in screen pixels: size 40 on a canvas scaled
    // by 1.5 is set at 60. Only the copy is scaled, so the widget's own style serves the next
    // message unchanged.
    drawn.size *= canvas->ScaleFactor();
    const platform::TextBlock block =
        platform::TextLayout::Set(app.GetRenderer().GetFonts(), message, {box.width, box.height}, drawn, 1.0f);
    // Filled in whether or not the message fits; the caller prints it only on failure.
    why = std::to_string(block.width) + " x " + std::to_string(block.height) + " at " +
          std::to_string(block.pixelSize) + " px in " + std::to_string(box.width) + " x " + std::to_string(box.height);
    return platform::TextLayout::FitsIn(block, {box.width, box.height});
  }

  // GoogleTest builds a new fixture for each shape, so no scene or setting carries over from one
  // to the next.
  platform::App app{testing_support::QuietConfig()};
};

TEST_P(TextFit, EveryMessageFitsItsBoxWithTheLongestName) {
  for (const Box& box : Boxes()) {
    if (app.Scenes().CurrentName() != box.scene) {
      app.StartScene(box.scene);
      app.Step(testing_support::kFrame);
    }
    platform::GameObject* object = app.GetScene().Find(box.object, true);
    // A missing widget ends the test for this shape, as nothing could be measured, while a message
    // that does not fit is reported and the loop goes on.
    ASSERT_NE(object, nullptr) << box.object;
    auto* text = object->GetComponent<platform::Text>();
    ASSERT_NE(text, nullptr) << box.object;
    for (const std::string& message : box.messages) {
      std::string why;
      EXPECT_TRUE(Fits(*text, message, why)) << box.object << ": \"" << message << "\" " << why;
    }
  }
}

// The shape's name becomes the test's suffix, so it must be unique and hold only letters, digits
// and underscores, as 2340x1080 does.
INSTANTIATE_TEST_SUITE_P(Shapes, TextFit, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
