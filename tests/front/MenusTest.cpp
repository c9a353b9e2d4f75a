/*
 * Exercises the main menu and what it leads to: the settings popup, the progress reset, tips,
 * links to other scenes, the back key, music, the daily reward and the avatar display. Tests first
 * fix what the scene depends on, such as stored values, the day or the random seed, then start
 * "Main", press buttons and read the store, the current scene or the texts. Scenes are started
 * several times on one device where something must outlast them, as the music player does. The
 * Music fixture holds the device and the ways to reach that player.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "FrontDevice.hpp"
#include "art/GamePictures.hpp"
#include "front/AudioPause.hpp"
#include "front/BGSoundScript.hpp"
#include "front/Tips.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/ui/Image.hpp"

namespace {

using front_testing::FrontDevice;

// The search for "Options" starts at "Canvas Global", so an object of the same name elsewhere in
// the scene is not taken for the popup. Both objects must exist in the current scene.
bool OptionsShown(FrontDevice& device) { return device.Find("Canvas Global")->FindChild("Options")->ActiveSelf(); }

TEST(Menus, SettingsPopupOpensAndClosesIdempotently) {
  FrontDevice device;
  device.Start("Main");
  EXPECT_FALSE(OptionsShown(device));
  // The popup is closed at this point, so a handler that flipped the state instead of setting it
  // would open it here.
  device.Press("Close");
  EXPECT_FALSE(OptionsShown(device)) << "closing a closed popup changes nothing";
  device.Press("Settings");
  // The second press guards the other direction: a flip would close the popup again.
  device.Press("Settings");
  EXPECT_TRUE(OptionsShown(device)) << "opening twice leaves it open";
  device.Press("Close");
  EXPECT_FALSE(OptionsShown(device));
}

TEST(Menus, PolicyLinkOpensThePolicyPage) {
  FrontDevice device;
  device.Start("Main");
  device.Press("Settings");
  device.Press("Policy");
  // An ASSERT, because the next line reads the first entry, which must exist. Exactly one entry
  // also means that a single press opens the page once.
  ASSERT_EQ(device.app.Web().Opened().size(), 1u);
  EXPECT_TRUE(platform::WebOpener::IsWebAddress(device.app.Web().Opened()[0]));
}

TEST(Menus, ResetProgressErasesTheStoreAndStartsOver) {
  FrontDevice device;
  // The coins make the erase visible: 5000 must survive the "Reset" press and read as 0 after
  // "Confirm".
  device.app.Store().SetInt("COINS", 5000);
  device.app.Store().SetInt("GDPR", 3);
  device.Start("Main");
  device.Press("Settings");
  device.Press("Reset");
  EXPECT_EQ(device.app.Store().GetInt("COINS"), 5000) << "nothing is erased before the confirmation";
  device.Press("Confirm");
  EXPECT_EQ(device.app.Store().GetInt("COINS"), 0);
  EXPECT_EQ(device.Current(), scenes::SceneCatalog::FirstScene());
  EXPECT_TRUE(device.Find("GDPR Menu")->ActiveSelf()) << "the consent question is asked again";
}

TEST(Menus, TipIsOneOfTheThree) {
  const std::vector<std::string> tips = front::Tips{}.tips;
  ASSERT_EQ(tips.size(), 3u);
  EXPECT_EQ(tips[0], "Winning a match you earn double the room fee. If you pay 100 to play, you will earn 200.");
  std::set<std::string> seen;
  FrontDevice device;
  // The seeds are fixed, so each run shows the same twelve picks and the test cannot fail by
  // chance. The set drops repeats, so its size counts the different tips seen.
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    // Seeded before Start, because the tip has been picked by the time Start returns.
    device.app.GetRandom().Seed(seed);
    device.Start("Main");
    const std::string shown = device.TextOf("Tip");
    EXPECT_NE(std::find(tips.begin(), tips.end(), shown), tips.end()) << shown;
    seen.insert(shown);
  }
  EXPECT_EQ(seen.size(), 3u) << "every tip comes up";
}

TEST(Menus, BackKeyLeavesTheTablesForTheMainMenuAndEndsTheAppThere) {
  FrontDevice device;
  // One device goes through both lobbies, and each escape must bring it back to "Main" before the
  // next is started.
  for (const char* tables : {"AI Lobby", "Lobby"}) {
    device.Start(tables);
    device.app.GetInput().InjectKey("escape");
    device.Frames(2);
    // Escape on "Main" ends the app, so the press that leaves a lobby must not act a second time
    // once the main menu is there.
    EXPECT_FALSE(device.app.QuitRequested());
    EXPECT_EQ(device.Current(), "Main") << tables;
  }
  device.app.GetInput().InjectKey("escape");
  device.Frames(1);
  EXPECT_TRUE(device.app.QuitRequested());
}

TEST(Menus, ExitButtonEndsTheApp) {
  FrontDevice device;
  device.Start("Main");
  device.Press("Exit");
  // Quitting is a request the app records, which is why Press can still run its two frames and the
  // test can read the flag afterwards.
  EXPECT_TRUE(device.app.QuitRequested());
}

TEST(Menus, MenusLinkToTheirScenesByName) {
  FrontDevice device;
  device.app.Store().SetInt("GDPR", 3);
  device.Start(scenes::SceneCatalog::FirstScene());
  device.Start("Main");
  device.Press("Play Offline");
  EXPECT_EQ(device.Current(), "AI Lobby");
  device.Press("Back");
  EXPECT_EQ(device.Current(), "Main");
  device.Press("Play Online");
  EXPECT_EQ(device.Current(), "Lobby");
  EXPECT_TRUE(device.app.Ads().Stage().BannerShowing()) << "the table choice carries the banner";
  // The banner belongs to the table choice, so leaving for "Main" has to take it down.
  device.Press("Back");
  EXPECT_FALSE(device.app.Ads().Stage().BannerShowing());
}

// Reaches the background music of one device. The player is asked for anew on each call, so the
// helpers work across scene changes.
class Music : public ::testing::Test {
 protected:
  // Null while the device has no player, so a test can assert on it before use.
  platform::AudioSource* Source() {
    front::BGSoundScript* player = front::BGSoundScript::Instance(device.app);
    return player ? player->Source() : nullptr;
  }
  // Counts how often music was started, from the recorder's list of plays; other clips are left
  // out. A source that merely plays on adds nothing.
  std::size_t MusicPlays() {
    const auto& plays = device.app.GetAudio().Recorder()->Plays();
    return static_cast<std::size_t>(std::count_if(plays.begin(), plays.end(), [](const auto& p) { return p.music; }));
  }
  // Can be called repeatedly, because pressing "Settings" with the popup already open leaves it
  // open.
  void PressMusic() {
    device.Press("Settings");
    device.Press("Music");
  }

  FrontDevice device;
};

TEST_F(Music, OnePlayerPlaysOnAcrossScenes) {
  device.Start("Main");
  platform::AudioSource* first = Source();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->IsPlaying());
  device.Start("AI Lobby");
  device.Start("Main");
  // The same pointer after two scene changes means that the player outlived them. The checks below
  // rule out a restart of the music and a second player made by the second "Main".
  EXPECT_EQ(Source(), first);
  EXPECT_TRUE(first->IsPlaying());
  EXPECT_EQ(MusicPlays(), 1u) << "coming back never starts the music again";
  EXPECT_EQ(device.app.GetScene().FindObjectsOfType<front::BGSoundScript>().size(), 1u);
}

TEST_F(Music, TheToggleFollowsWhetherTheMusicIsPausedAcrossScenes) {
  device.Start("Main");
  // Looks the label up on each call, so no pointer to a menu object is held across the scene
  // changes below.
  const auto label = [&] { return device.Find("Music")->FindChild("Text")->GetComponent<platform::Text>()->GetText(); };
  EXPECT_EQ(label(), front::AudioPause::kOnLabel);
  PressMusic();
  EXPECT_TRUE(Source()->IsPaused());
  EXPECT_EQ(label(), front::AudioPause::kOffLabel) << "the button shows the state";
  device.Start("AI Lobby");
  EXPECT_TRUE(Source()->IsPaused()) << "the pause survives the scene change";
  device.Start("Main");
  // The toggle has to go by the source's own state. A flag that began as "on" with each new scene
  // would pause the already paused music, and a second press would be needed to resume it.
  PressMusic();
  EXPECT_FALSE(Source()->IsPaused()) << "the first press in the new scene resumes it";
  EXPECT_TRUE(Source()->IsPlaying());
  EXPECT_EQ(label(), front::AudioPause::kOnLabel);
}

}  // namespace

namespace {

TEST(MainRewards, DailyRewardPaysOnceADayAndTheWheelIsRefusedAfterItsDay) {
  FrontDevice device;
  // A fixed day keeps the real calendar from turning over between the two presses.
  device.app.Date().SetTestDay(5);
  device.app.Store().SetInt("COINS", 1200);
  device.Start("Main");
  device.Press("Daily Reward");
  // The reward is 50000: 1200 + 50000 = 51200. The second press on day 5 must leave that sum as it
  // is.
  EXPECT_EQ(device.app.Store().GetInt("COINS"), 51200);
  EXPECT_TRUE(device.Find("Reward Panel")->ActiveSelf());
  // Nobody closes the panel; it has to hide itself within these 2.5 seconds.
  testing_support::RunFor(device.app, 2.5);
  EXPECT_FALSE(device.Find("Reward Panel")->ActiveSelf());
  device.Press("Daily Reward");
  EXPECT_EQ(device.app.Store().GetInt("COINS"), 51200);
  EXPECT_EQ(device.TextOf("Reward Info"), "You got daily reward today.");

  // The stored day equals the test day, 5, so the wheel counts as already used and the press must
  // stay on "Main".
  device.app.Store().SetInt("LAST_DAY_WHEEL_REWARDED", 5);
  device.Press("Wheel");
  EXPECT_EQ(device.Current(), "Main");
  EXPECT_EQ(device.TextOf("Reward Info"), "You used wheel for today.");
}

}  // namespace

namespace {

// A stored index that names no avatar, whether too high (99) or negative (-1), falls back to
// avatar 0, while 3 is shown as it is.
TEST(MainPlayerCard, ShowsTheChosenAvatarAndTheFirstForAnOutOfRangeIndex) {
  FrontDevice device;
  platform::PictureLibrary& pictures = device.app.GetRenderer().Pictures();
  for (const auto& [stored, shown] : {std::pair{3, 3}, std::pair{99, 0}, std::pair{-1, 0}}) {
    // Stored before "Main" starts, so that each start shows the index just written.
    device.app.Store().SetInt("AVATAR", stored);
    device.Start("Main");
    platform::Image* display = device.app.GetScene().FindWithTag("Avatar Display")->GetComponent<platform::Image>();
    EXPECT_EQ(display->picture, pictures.Get(art::GamePictures::AvatarName(shown))) << stored;
  }
}

}  // namespace

namespace {

// Each link is tried from a newly started "Main", because the press before it has left that scene.
// No wheel day is stored here, so "Wheel" opens its scene instead of being refused.
TEST(MainLinks, EveryMenuButtonReachesItsScreen) {
  FrontDevice device;
  for (const auto& [button, scene] : {std::pair{"Cue Shop", "Cue Shop Scene"}, std::pair{"Avatar", "Avatar Scene"},
                                      std::pair{"Bonus", "Bonus Scene"}, std::pair{"Wheel", "Wheel"}}) {
    device.Start("Main");
    device.Press(button);
    EXPECT_EQ(device.Current(), scene) << button;
  }
}

}  // namespace

namespace {

TEST(MainBackKey, ClosesAnAdvertisementBeforeItEndsTheApp) {
  FrontDevice device;
  device.app.Store().SetInt("GDPR", 3);
  device.Start(scenes::SceneCatalog::FirstScene());
  testing_support::RunFor(device.app, 1.5);
  device.Start("Main");
  // Without a card on show the first escape would end the app and the test would prove nothing
  // about the order.
  ASSERT_TRUE(device.app.Ads().Stage().CardShowing());
  device.app.GetInput().InjectKey("escape");
  device.Frames(2);
  EXPECT_FALSE(device.app.Ads().Stage().CardShowing());
  EXPECT_FALSE(device.app.QuitRequested());
  // With the card gone, the same key now reaches the menu and requests the quit.
  device.app.GetInput().InjectKey("escape");
  device.Frames(1);
  EXPECT_TRUE(device.app.QuitRequested());
}

}  // namespace
