/*
 * Runs whole scene loads against a recording audio device and checks which sounds outlive them.
 * The fixture starts a scene with two looping sources, then each test switches scenes or adds a
 * source. Results are read from the sources' own play state, from the recorder's list of plays and
 * from its mix-down.
 */
#include <gtest/gtest.h>

#include "TestClips.hpp"
#include "platform/App.hpp"
#include "platform/audio/AudioSource.hpp"
#include "support/TestDevice.hpp"

namespace {

using platform::App;
using platform::AudioSource;
using platform::Scene;
using testing_support::RunFor;

// "Menu" holds a looping music player kept across loads, and an ordinary looping sound.
class MusicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app.Scenes().Table().Add("Menu", [this](Scene& scene) {
      AudioSource& music = scene.CreateObject("Music").AddComponent<AudioSource>();
      music.clip = audio_test::Level("Theme", 2.0, 0.25f);
      music.loop = true;
      music.music = true;
      music.playOnAwake = true;
      scene.KeepAcrossLoads(music.GetObject());
      AudioSource& hum = scene.CreateObject("Hum").AddComponent<AudioSource>();
      hum.clip = audio_test::Level("Hum", 2.0, 0.5f);
      hum.loop = true;
      hum.playOnAwake = true;
    });
    app.Scenes().Table().Add("Table", [](Scene&) {});
    app.StartScene("Menu");
    app.Step(testing_support::kFrame);
  }

  // Searches the current scene on every call, so it still works after a load. It gives null if the
  // player did not survive, which one test checks before using the result.
  AudioSource* Music() {
    platform::GameObject* object = app.GetScene().Find("Music");
    return object ? object->GetComponent<AudioSource>() : nullptr;
  }
  std::size_t PlaysOf(const std::string& clip) {
    std::size_t count = 0;
    for (const platform::PlayRecord& play : app.GetAudio().Recorder()->Plays()) count += play.clip == clip;
    return count;
  }
  void Load(const std::string& name) {
    app.Scenes().LoadScene(name);
    // LoadScene only asks for the switch; the frame's end carries it out, so without this step the
    // old scene would still be current.
    app.Step(testing_support::kFrame);
  }

  App app{testing_support::QuietConfig()};
};

TEST_F(MusicTest, MusicPlaysOnThroughSceneLoadsWhileOtherSoundsStop) {
  AudioSource* hum = app.GetScene().Find("Hum")->GetComponent<AudioSource>();
  ASSERT_TRUE(hum->IsPlaying());
  // After the load the raw pointer would dangle, while a Ref can still be asked whether its object
  // is gone.
  const platform::Ref<AudioSource> humRef = platform::RefTo(*hum);

  Load("Table");
  RunFor(app, 5.0);

  ASSERT_NE(Music(), nullptr);
  EXPECT_TRUE(Music()->IsPlaying()) << "the music loops past its 2 s";
  EXPECT_TRUE(humRef.IsGone());
  const double now = app.GetClock().Now();
  const std::vector<float> mix = app.GetAudio().Recorder()->MixDown(now);
  // The mix holds two values per frame, hence the times 2. Half a second back, a hum still playing
  // would have added its 0.5 to give 0.75.
  EXPECT_FLOAT_EQ(mix[audio_test::FrameAt(now - 0.5) * 2], 0.25f) << "only the music is heard after the load";
}

TEST_F(MusicTest, PauseStateSurvivesTheLoadAndMusicIsNeverRestarted) {
  Music()->Pause();
  Load("Table");
  ASSERT_TRUE(Music()->IsPaused());
  Music()->Resume();
  EXPECT_TRUE(Music()->IsPlaying());
  // Resuming must continue the same play; a restart would add a second record for the clip.
  EXPECT_EQ(PlaysOf("Theme"), 1u);
}

TEST_F(MusicTest, NewMusicReplacesTheOldOnTheOneChannel) {
  AudioSource& other = app.GetScene().CreateObject("Other music").AddComponent<AudioSource>();
  other.clip = audio_test::Level("Other", 2.0, 0.5f);
  other.loop = true;
  other.music = true;
  other.Play();
  EXPECT_TRUE(other.IsPlaying());
  EXPECT_FALSE(Music()->IsPlaying());
}

}  // namespace
