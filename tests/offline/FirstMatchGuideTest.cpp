// The first-match guide in the match against the computer: each hint in turn, each gone once the
// player has done it and not back in a later run, never in the computer's turn, the call on the
// black, and "Show hints" bringing them back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "OfflineTable.hpp"
#include "economy/SavedData.hpp"
#include "match/MatchState.hpp"
#include "offline/BallAI.hpp"
#include "offline/HoleAI.hpp"
#include "offline/PlayerAI.hpp"
#include "platform/core/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "shot/FirstMatchGuide.hpp"

namespace {

using match::BallColor;
using match::BallKind;
using platform::Vec3;
using shot::FirstMatchGuide;
using shot::Hint;
using testing_support::OfflineTable;

FirstMatchGuide& Guide(OfflineTable& table) { return *table.App().GetScene().FindObjectOfType<FirstMatchGuide>(); }

// What the screen shows: the hint's words while its box is up, else nothing.
std::optional<std::string> Shown(OfflineTable& table) {
  platform::GameObject* box = table.App().GetScene().Find("Hint", true);
  if (!box || !box->ActiveSelf()) return std::nullopt;
  return box->FindChild("Hint Text")->GetComponent<platform::Text>()->GetText();
}

std::string Words(Hint hint) { return std::string(FirstMatchGuide::Line(hint).text); }

// Past the banner that opens the turn: hints wait for it.
void PastTheBanner(OfflineTable& table) { table.Run(2.1); }

// A press on open cloth left of the cue ball, dragged a little: an aim.
void Aim(OfflineTable& table) {
  const Vec3 ball = table.CueBall().GetTransform().Position();
  table.AimGhostAt(ball + Vec3(-1.0f, 0.0f, 0.6f), ball + Vec3(2.0f, 0.0f, 0.1f));
}

void TapSpin(OfflineTable& table) {
  const platform::Vec2 button = table.Screen(table.App().GetScene().Find("Spin Button")->GetTransform().Position());
  table.PressAt(button);
  table.ReleaseAt(button);
}

struct ComputersTurn {
  bool seen = false;
  bool hintShown = false;
};

// Until the human may shoot again (false if that takes past a minute), noting the computer's turn.
bool UntilTheHumansTurn(OfflineTable& table, ComputersTurn& computer) {
  for (double t = 0.0; t < 60.0; t += testing_support::kFrame) {
    table.App().Step(testing_support::kFrame);
    if (table.State().turn == 2) {
      computer.seen = true;
      computer.hintShown = computer.hintShown || Shown(table).has_value();
    }
    if (Guide(table).Showing()) return true;
  }
  return false;
}

std::filesystem::path FreshProfile(const std::string& name) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("breakshot-guide-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  return dir;
}

platform::AppConfig OnDisk(const std::filesystem::path& profile) {
  platform::AppConfig config = testing_support::QuietConfig();
  config.memoryStore = false;
  config.profileDir = profile.string();
  return config;
}

TEST(FirstMatchGuide, AFreshProfileIsShownEachHintInTurnAndEachGoesOnceDone) {
  OfflineTable table;
  EXPECT_EQ(Shown(table), std::nullopt) << "the turn banner first";
  PastTheBanner(table);
  EXPECT_EQ(Shown(table), Words(Hint::Aim));
  Aim(table);
  EXPECT_EQ(Shown(table), Words(Hint::Power)) << "the aim is done";
  table.Shoot(0.6f);
  EXPECT_EQ(Shown(table), std::nullopt) << "nothing while the balls roll";
  ComputersTurn computer;
  ASSERT_TRUE(UntilTheHumansTurn(table, computer));
  ASSERT_TRUE(computer.seen) << "the break pots nothing, so the computer shoots";
  EXPECT_FALSE(computer.hintShown);
  EXPECT_EQ(Shown(table), Words(Hint::Spin)) << "aim and power are done";
  TapSpin(table);
  EXPECT_EQ(Shown(table), std::nullopt);
  EXPECT_EQ(table.App().Store().GetInt(shot::FirstMatchGuide::kDoneKey), 0b0111);
}

TEST(FirstMatchGuide, NoHintShowsInTheComputersTurnOrOnceTheMatchIsOver) {
  for (const bool computersTurn : {true, false}) {
    OfflineTable table;
    PastTheBanner(table);
    ASSERT_EQ(Shown(table), Words(Hint::Aim));
    if (computersTurn) {
      table.State().GiveTurn(2, false);
    } else {
      table.Human().WinByWrongHole();
    }
    table.App().Step(testing_support::kFrame);
    EXPECT_EQ(Shown(table), std::nullopt) << (computersTurn ? "the computer's turn" : "the match is over");
  }
}

TEST(FirstMatchGuide, AHintDoneDoesNotComeBackAfterARestartAndShowHintsBringsThemBack) {
  const std::filesystem::path profile = FreshProfile("restart");
  {
    OfflineTable first({.config = OnDisk(profile)});
    Aim(first);
    PastTheBanner(first);
    ASSERT_EQ(Shown(first), Words(Hint::Power));
  }
  {
    OfflineTable again({.config = OnDisk(profile)});
    PastTheBanner(again);
    EXPECT_EQ(Shown(again), Words(Hint::Power)) << "the aim stays done";
    platform::App& app = again.App();
    app.StartScene("Main");
    app.Step(testing_support::kFrame);
    app.GetScene().Find("Settings")->GetComponent<platform::Button>()->Click();
    app.Step(testing_support::kFrame);
    platform::GameObject* showHints = app.GetScene().Find("Show Hints");
    ASSERT_NE(showHints, nullptr);
    const auto label = [&] { return showHints->FindChild("Text")->GetComponent<platform::Text>()->GetText(); };
    EXPECT_EQ(label(), "Show hints");
    showHints->GetComponent<platform::Button>()->Click();
    app.Step(testing_support::kFrame);
    EXPECT_EQ(label(), "Hints will show");
  }
  OfflineTable last({.config = OnDisk(profile)});
  PastTheBanner(last);
  EXPECT_EQ(Shown(last), Words(Hint::Aim));
  std::filesystem::remove_all(profile);
}

struct BlackCase {
  std::int32_t category;
  bool callAsked;
};

class GuideOnTheBlack : public ::testing::TestWithParam<BlackCase> {};

// With the shot's hints done, the black brings the call's hint where a call counts, until a
// pocket is called.
TEST_P(GuideOnTheBlack, AsksForTheCallUntilAPocketIsCalled) {
  OfflineTable table({.category = GetParam().category});
  table.App().Store().SetInt(shot::FirstMatchGuide::kDoneKey, 0b0111);
  table.HumanIsSolids();
  for (const BallColor color : match::kGroupColors) {
    table.State().Pot(color, BallKind::solid);
    table.Remove(*table.Ball(color, BallKind::solid));
  }
  PastTheBanner(table);
  if (!GetParam().callAsked) {
    EXPECT_EQ(Shown(table), std::nullopt) << "the beginners' table calls no pocket";
    return;
  }
  EXPECT_EQ(Shown(table), Words(Hint::CallBlack));
  table.App().GetScene().FindObjectOfType<offline::HoleAI>()->chooseButton->Click();
  table.App().Step(testing_support::kFrame);
  EXPECT_EQ(Shown(table), std::nullopt);
  EXPECT_TRUE(FirstMatchGuide::IsDone(table.App().Store(), Hint::CallBlack));
}

INSTANTIATE_TEST_SUITE_P(Tables, GuideOnTheBlack, ::testing::Values(BlackCase{0, true}, BlackCase{1, false}));

}  // namespace
