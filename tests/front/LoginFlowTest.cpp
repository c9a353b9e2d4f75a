/*
 * Plays the way from the consent question through the login screen to the main menu, and checks
 * the name rule, the 1200 coins paid at a first login and what a restart keeps. The tests act as a
 * player would: they fill the name field and press buttons, then read the outcome from the store,
 * the network client and the texts on screen. ToLogin has to come before TypeName, because the
 * name field is looked up in the current scene. The restart test runs two devices one after the
 * other on a single profile directory.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "FrontDevice.hpp"
#include "economy/SavedData.hpp"
#include "platform/ui/InputField.hpp"

namespace {

using economy::SavedData;
using front_testing::FrontDevice;

// The current scene must hold a "Username" object with an InputField, since both lookups are used
// directly. The whole text is replaced, so a name the field was filled with beforehand does not
// need clearing.
void TypeName(FrontDevice& device, const std::string& name) {
  device.Find("Username")->GetComponent<platform::InputField>()->SetText(name);
}

// A fresh install answered the consent question and reached "Login".
void ToLogin(FrontDevice& device) {
  device.Start(scenes::SceneCatalog::FirstScene());
  device.Press("Non-personalised");
  // A failed ASSERT returns from this helper alone; the calling test is marked as failed but goes
  // on with its next line.
  ASSERT_EQ(device.Current(), "Login");
}

TEST(LoginFlow, FreshInstallToMainOffline) {
  FrontDevice device;
  device.Start(scenes::SceneCatalog::FirstScene());
  ASSERT_TRUE(device.Find("GDPR Menu")->ActiveSelf()) << "the consent question comes first";
  device.Press("Non-personalised");
  ASSERT_EQ(device.Current(), "Login");

  // Nothing has been typed yet, so this press tries the empty name.
  device.Press("Play Offline");
  EXPECT_EQ(device.Current(), "Login");
  EXPECT_EQ(device.ErrorText(), "Put your username");
  EXPECT_EQ(SavedData::GetCoins(device.app.Store()), 0) << "a refused login changes nothing";
  EXPECT_EQ(SavedData::GetFirstLogin(device.app.Store()), 0);

  testing_support::RunFor(device.app, 2.0);
  TypeName(device, "Ann");
  device.Press("Play Offline");
  ASSERT_EQ(device.Current(), "Main");
  EXPECT_TRUE(device.app.Network().OfflineMode());
  // The gift takes the balance from the 0 checked above to 1200, which the "Coins" text must then
  // repeat.
  EXPECT_EQ(SavedData::GetCoins(device.app.Store()), 1200);
  EXPECT_EQ(SavedData::GetCue_1_Status(device.app.Store()), 3);
  EXPECT_EQ(SavedData::GetUsername(device.app.Store()), "Ann");
  EXPECT_EQ(device.TextOf("Coins"), "1200");
  EXPECT_EQ(device.TextOf("Name"), "Ann");
  EXPECT_EQ(device.TextOf("Network Name"), "") << "an offline-only login never sets the network name";
  EXPECT_FALSE(device.ButtonNamed("Play Online")->Interactable());
  EXPECT_TRUE(device.ButtonNamed("Play Offline")->Interactable());
  EXPECT_TRUE(device.app.Ads().Stage().CardShowing()) << "entering the main menu shows an interstitial";
}

TEST(LoginFlow, GiftIsPaidOncePerInstallAndAgainAfterErasing) {
  FrontDevice device;
  ToLogin(device);
  TypeName(device, "Ann");
  device.Press("Play Offline");
  // The login scene is started again on the same device, so the store still holds the name and the
  // paid gift.
  device.Start("Login");
  EXPECT_EQ(device.Find("Username")->GetComponent<platform::InputField>()->GetText(), "Ann")
      << "the field is filled with the stored name";
  TypeName(device, "Bob");
  device.Press("Play Offline");
  EXPECT_EQ(SavedData::GetUsername(device.app.Store()), "Bob");
  // A gift added again would give 2400.
  EXPECT_EQ(SavedData::GetCoins(device.app.Store()), 1200) << "no second gift";

  device.Start("Login");
  device.Press("Erase Progress");
  device.Press("Confirm");
  EXPECT_EQ(SavedData::GetCoins(device.app.Store()), 0);
  // No name is typed after the erase, so the login relies on what the field then holds; a blank
  // one would be refused and pay nothing.
  device.Press("Play Offline");
  EXPECT_EQ(SavedData::GetCoins(device.app.Store()), 1200) << "an erased store is a fresh install";
}

// Blanks would show as an empty name everywhere: they are trimmed, and a name of blanks alone is
// refused like the empty one, with nothing stored and no gift paid.
TEST(LoginFlow, ANameIsTrimmedAndANameOfBlanksRefused) {
  struct Case {
    const char* typed;
    const char* kept;  // null: refused
  };
  // In UTF-8 the ideographic space takes three bytes and the no-break space two, so trimming
  // single-byte blanks would leave them in place. The row with the inner space shows that only the
  // ends are cut.
  const Case cases[] = {{"   ", nullptr},
                        {"\u3000 \u00A0", nullptr},  // an ideographic and a no-break space
                        {"  Ann  ", "Ann"},
                        {"\u3000\u738B \u82B3\u00A0", "\u738B \u82B3"},  // the blank inside stays
                        {"Bob", "Bob"}};
  // Each case gets a new device: the refused ones expect no stored name and 0 coins, which an
  // accepted login on the same device would have changed.
  for (const Case& c : cases) {
    FrontDevice device;
    ToLogin(device);
    TypeName(device, c.typed);
    device.Press("Play Offline");
    if (!c.kept) {
      EXPECT_EQ(device.Current(), "Login") << c.typed;
      EXPECT_EQ(device.ErrorText(), "Put your username") << c.typed;
      // An absent key is a stricter demand than an empty name: a refusal must not write even an
      // empty value.
      EXPECT_FALSE(device.app.Store().HasKey(SavedData::USERNAME_KEY)) << c.typed;
      EXPECT_EQ(SavedData::GetCoins(device.app.Store()), 0) << c.typed;
      continue;
    }
    EXPECT_EQ(device.Current(), "Main") << c.typed;
    EXPECT_EQ(SavedData::GetUsername(device.app.Store()), c.kept);
    EXPECT_EQ(device.TextOf("Name"), c.kept);
  }
}

TEST(LoginFlow, OnlineLoginLeavesOfflineModeAndConnectsUnderTheGameVersion) {
  FrontDevice device;
  ToLogin(device);
  // Offline mode is switched on first, so that finding it off below proves the online login did
  // it.
  device.app.Network().SetOfflineMode(true);
  TypeName(device, "Ann");
  // Clicked directly, as Press would also run two frames and the connection could move on from
  // "Connecting..." before the checks.
  device.ButtonNamed("Play Online")->Click();
  EXPECT_FALSE(device.app.Network().OfflineMode());
  EXPECT_EQ(device.app.Network().GameVersion(), "1.2");
  EXPECT_EQ(device.app.Network().PlayerName(), "Ann");
  EXPECT_EQ(device.TextOf("Status"), "Connecting...");
  EXPECT_EQ(SavedData::GetCoins(device.app.Store()), 1200);
  // Ends the connection attempt before the device is destroyed.
  device.app.Network().Disconnect();
}

}  // namespace

namespace {

TEST(LoginFlow, ARestartKeepsEveryValue) {
  const std::filesystem::path profile =
      std::filesystem::temp_directory_path() / ("breakshot-front-" + std::to_string(::getpid()));
  // The process id keeps simultaneous runs apart, but ids are reused, so leftovers of an earlier
  // run under the same id are cleared first.
  std::filesystem::remove_all(profile);
  platform::AppConfig onDisk = testing_support::QuietConfig();
  onDisk.memoryStore = false;
  onDisk.profileDir = profile.string();
  {
    // The inner scope destroys the first device before the second opens the same profile, as a
    // real restart would.
    FrontDevice device(onDisk);
    ToLogin(device);
    TypeName(device, "Ann");
    device.Press("Play Offline");
    ASSERT_EQ(device.Current(), "Main");
  }
  {
    FrontDevice restarted(onDisk);
    restarted.Start(scenes::SceneCatalog::FirstScene());
    // No button is pressed here: with the answer stored, the first scene moves on to "Login" by
    // itself within three frames, two run by Start and one here.
    restarted.Frames(1);
    EXPECT_EQ(restarted.Current(), "Login") << "the consent answer was kept";
    EXPECT_EQ(restarted.Find("Username")->GetComponent<platform::InputField>()->GetText(), "Ann");
    EXPECT_EQ(SavedData::GetCoins(restarted.app.Store()), 1200);
    EXPECT_EQ(restarted.app.Store().GetInt("GDPRConsent"), 1);
  }
  // Once the device is gone: until then its store's writer may still be writing there.
  std::filesystem::remove_all(profile);
}

}  // namespace
