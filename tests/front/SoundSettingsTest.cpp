// The settings' two switches, each on its own: sound (the game's clips) and music. Each is kept
// for every scene and for the next run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "FrontDevice.hpp"
#include "art/GameClips.hpp"
#include "front/BGSoundScript.hpp"
#include "platform/audio/AudioSource.hpp"

namespace {

using front_testing::FrontDevice;
using platform::AudioSource;

// Keeps the settings in a profile directory on disk, so that a second FrontDevice on the same
// profile stands for the next run of the game.
class SoundSettings : public ::testing::Test {
 protected:
  // Clears what an earlier process with the same id may have left. The profile member is declared
  // last but is already initialised when this body runs.
  SoundSettings() { std::filesystem::remove_all(profile); }
  // Runs after the test body, whose devices are destroyed by then, so no store is still using the
  // directory.
  ~SoundSettings() override { std::filesystem::remove_all(profile); }

  platform::AppConfig OnDisk() const {
    platform::AppConfig config = testing_support::QuietConfig();
    config.memoryStore = false;
    config.profileDir = profile.string();
    return config;
  }
  // A ball's click played now: whether it sounds.
  static bool ClickSounds(FrontDevice& device) {
    // A new source for each call, so a click started earlier cannot be mistaken for this one. No
    // frame is run between Play and the check.
    AudioSource& click = device.app.GetScene().CreateObject("Click").AddComponent<AudioSource>();
    click.clip = device.app.GetAudio().Clips().Get(art::GameClips::kBallClick);
    click.Play();
    return click.IsPlaying();
  }
  // Requires a scene that has created the music player, since Instance's result is used directly.
  static AudioSource& Music(FrontDevice& device) { return *front::BGSoundScript::Instance(device.app)->Source(); }
  static std::string Label(FrontDevice& device, const std::string& button) {
    return device.Find(button)->FindChild("Text")->GetComponent<platform::Text>()->GetText();
  }
  // The settings open, so their labels are up to date.
  static void OpenSettings(FrontDevice& device) { device.Press("Settings"); }

  std::filesystem::path profile =
      std::filesystem::temp_directory_path() / ("breakshot-sound-" + std::to_string(::getpid()));
};

TEST_F(SoundSettings, TheSoundSwitchSilencesTheClipsButNotTheMusicAndHoldsAfterARestart) {
  {
    // This device must be gone before the next one opens the same profile, hence the inner scope.
    FrontDevice device(OnDisk());
    device.Start("Main");
    ASSERT_TRUE(ClickSounds(device));
    OpenSettings(device);
    EXPECT_EQ(Label(device, "Sound"), "Sound: on");
    device.Press("Sound");
    EXPECT_EQ(Label(device, "Sound"), "Sound: off");
    EXPECT_FALSE(ClickSounds(device));
    EXPECT_TRUE(Music(device).IsPlaying()) << "the music is its own switch";
    // The switch was pressed in "Main"; a source created in another scene must be silent as well.
    device.Start("AI");
    EXPECT_FALSE(ClickSounds(device)) << "silent in every scene";
    device.Press("IconSettings Button");
    EXPECT_EQ(Label(device, "Sound"), "Sound: off") << "the match's settings say so too";
  }
  FrontDevice device(OnDisk());
  device.Start("Main");
  EXPECT_FALSE(ClickSounds(device)) << "after a restart";
  OpenSettings(device);
  EXPECT_EQ(Label(device, "Sound"), "Sound: off");
  // Switching back on after the restart shows that the stored "off" can be undone, not merely
  // read.
  device.Press("Sound");
  EXPECT_TRUE(ClickSounds(device));
}

TEST_F(SoundSettings, TheMusicSwitchStopsTheMusicButNotTheClipsAndHoldsAfterARestart) {
  {
    FrontDevice device(OnDisk());
    device.Start("Main");
    OpenSettings(device);
    device.Press("Music");
    // Switched off, the music is paused rather than missing: the source still exists and is what
    // the later press resumes.
    EXPECT_TRUE(Music(device).IsPaused());
    EXPECT_TRUE(ClickSounds(device)) << "the clips are the sound switch's";
  }
  FrontDevice device(OnDisk());
  device.Start("Main");
  EXPECT_TRUE(Music(device).IsPaused()) << "after a restart";
  OpenSettings(device);
  EXPECT_EQ(Label(device, "Music"), "Music: off");
  device.Press("Music");
  EXPECT_TRUE(Music(device).IsPlaying());
  EXPECT_EQ(Label(device, "Music"), "Music: on");
}

}  // namespace
