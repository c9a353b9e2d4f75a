/*
 * Checks how the app leaves for the background and comes back. BackgroundTest calls
 * EnterBackground and EnterForeground directly on a headless app and looks at the clock, the store
 * and the sound. WindowEventsTest opens a window instead and pushes SDL events, which take effect
 * once PumpWindow has read them. Touches pushed that way reach the input after a further Step.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "art/GameArt.hpp"
#include "platform/App.hpp"
#include "platform/audio/SilentAudioBackend.hpp"
#include "platform/core/GameObject.hpp"
#include "support/TestDevice.hpp"

namespace {

using platform::App;
using platform::Vec2;
using testing_support::QuietConfig;

// A probe for the frame loop: its count rises once for each frame that reaches the scene's
// components.
class UpdateCounter : public platform::Component {
 public:
  void Update() override { ++updates; }
  int updates = 0;
};

class BackgroundTest : public ::testing::Test {
 protected:
  BackgroundTest() {
    art::GameArt::Install(app);
    // The builder runs when the scene is started and stores the counter it creates. The scene owns
    // that component, so the pointer is valid only while this scene lives.
    app.Scenes().Table().Add("Counting", [this](platform::Scene& scene) {
      counter = &scene.CreateObject("Counter").AddComponent<UpdateCounter>();
    });
    app.StartScene("Counting");
  }

  platform::AudioClipPtr Clip(const char* name) { return app.GetAudio().Clips().Get(name); }

  // One folder per test (CTest runs the tests side by side), removed once the device is gone:
  // until then the store's writer may still be writing there.
  struct Profile {
    Profile() {
      const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
      dir = std::filesystem::temp_directory_path() / ("breakshot-background-" + test);
      // Clears what an interrupted earlier run may have left, so that the store does not open with
      // old values.
      std::filesystem::remove_all(dir);
    }
    ~Profile() {
      // The overload with an error code keeps a failed removal from throwing out of the
      // destructor.
      std::error_code ignored;
      std::filesystem::remove_all(dir, ignored);
    }
    std::filesystem::path dir;
  };

  // Order matters here: members are built from top to bottom and destroyed in reverse. The folder
  // must come before the app, which takes its path while being built and must be gone before the
  // folder is removed.
  Profile folder;
  const std::filesystem::path& profile = folder.dir;
  App app{{.headless = true, .profileDir = profile.string(), .seed = 7, .echoLog = false}};
  UpdateCounter* counter = nullptr;
};

TEST_F(BackgroundTest, AwayFromAMatchNothingStepsAndItGoesOnWhereItStoodOnReturn) {
  testing_support::RunFor(app, 0.5);
  const double then = app.GetClock().Now();
  const int updates = counter->updates;
  app.EnterBackground();
  EXPECT_FALSE(app.RunsInBackground());
  // Two seconds' worth of frames are asked for while away; none may move the clock or reach the
  // counter.
  testing_support::RunFor(app, 2.0);
  EXPECT_EQ(app.GetClock().Now(), then);
  EXPECT_EQ(counter->updates, updates);

  app.EnterForeground();
  app.Step(testing_support::kFrame);
  EXPECT_EQ(counter->updates, updates + 1);
  // The clock moves on by a single frame, so the time spent away is not caught up on return.
  EXPECT_NEAR(app.GetClock().Now(), then + testing_support::kFrame, 1e-6);
}

TEST_F(BackgroundTest, AwayTheStoreIsClosedWithEverythingWrittenAndStillTakesWrites) {
  app.Store().SetInt("COINS", 1500);
  app.EnterBackground();
  // The store writes through a separate writer, so the file system is looked at only once that has
  // finished. SQLite removes its -wal file when the last connection closes cleanly.
  app.Store().WaitForWrites();
  EXPECT_FALSE(std::filesystem::exists(profile / "store.sqlite-wal")) << "closed, the log is folded into the file";
  app.Store().SetInt("COINS", 3500);  // a match that ends while away still pays
  app.EnterForeground();
  EXPECT_EQ(app.Store().GetInt("COINS"), 3500);
}

TEST_F(BackgroundTest, AwayTheMusicPausesEffectsAreDroppedAndOnlyWhatWasSoundingComesBack) {
  platform::AudioBackend& sound = app.GetAudio().Backend();
  const platform::VoiceId music = sound.Play({.clip = Clip("ButtonTap"), .loop = true, .music = true});
  const platform::VoiceId pausedByGame = sound.Play({.clip = Clip("Click"), .loop = true});
  // Paused before the app leaves, so the return must not wake it along with the sounds that
  // leaving had held back.
  sound.Pause(pausedByGame);
  app.EnterBackground();
  EXPECT_FALSE(sound.IsPlaying(music));
  // An effect asked for while away gets no voice at all, whereas music gets one that waits.
  EXPECT_EQ(sound.Play({.clip = Clip("Click")}), platform::kNoVoice);
  const platform::VoiceId laterMusic = sound.Play({.clip = Clip("ButtonTap"), .loop = true, .music = true});
  EXPECT_FALSE(sound.IsPlaying(laterMusic)) << "music started away waits for the return";

  app.EnterForeground();
  EXPECT_TRUE(sound.IsPlaying(laterMusic));
  EXPECT_TRUE(sound.IsPaused(pausedByGame));
}

// The window's own events, pushed into SDL's queue as the system would send them.
class WindowEventsTest : public ::testing::Test {
 protected:
  // Runs before the first fixture object exists, so SDL finds the dummy driver chosen before an
  // app is built.
  static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }
  void SetUp() override {
    // A skip raised in SetUp also keeps the test body from running, so no test goes on without a
    // window.
    if (!app.GetRenderer().OpenWindow({.width = 1280, .height = 720})) GTEST_SKIP() << "no SDL video driver";
  }
  static void Push(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    // SDL copies the event into its queue, so the local may go out of scope.
    SDL_PushEvent(&event);
  }
  static void PushWindow(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    SDL_PushEvent(&event);
  }
  static void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    SDL_PushEvent(&event);
  }

  // The quiet settings turn on headless mode, or may do so; it is switched off here because these
  // tests need a real window to pump.
  App app{[] {
    platform::AppConfig config = QuietConfig();
    config.headless = false;
    return config;
  }()};
};

TEST_F(WindowEventsTest, SystemBackgroundEventsAndMinimisingMoveTheAppAwayAndBack) {
  const struct {
    Uint32 away;
    Uint32 back;
  } systemPairs[] = {{SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERFOREGROUND},
                     {SDL_APP_DIDENTERBACKGROUND, SDL_APP_WILLENTERFOREGROUND}};
  // Each pair holds one of the two "away" events and one of the two "back" events, so either one
  // must be enough by itself.
  for (const auto& pair : systemPairs) {
    Push(pair.away);
    EXPECT_TRUE(app.PumpWindow());
    EXPECT_TRUE(app.InBackground());
    Push(pair.back);
    app.PumpWindow();
    EXPECT_FALSE(app.InBackground());
  }
  PushWindow(SDL_WINDOWEVENT_MINIMIZED);
  app.PumpWindow();
  EXPECT_TRUE(app.InBackground());
  PushWindow(SDL_WINDOWEVENT_RESTORED);
  app.PumpWindow();
  EXPECT_FALSE(app.InBackground());
  Push(SDL_APP_TERMINATING);
  // PumpWindow returns false to tell the caller to stop, and true while the app should go on.
  EXPECT_FALSE(app.PumpWindow());
}

TEST_F(WindowEventsTest, FingersReachThePointerInCanvasPixelsAndASecondFingerIsIgnored) {
  PushFinger(SDL_FINGERDOWN, 11, 0.25f, 0.5f);
  PushFinger(SDL_FINGERDOWN, 12, 0.9f, 0.9f);
  PushFinger(SDL_FINGERMOTION, 12, 0.8f, 0.8f);
  app.PumpWindow();
  app.Step(testing_support::kFrame);
  platform::Input& input = app.GetInput();
  EXPECT_TRUE(input.GetMouseButtonDown());
  // SDL gives touches as fractions of the window: 0.25 of 1280 is 320 and 0.5 of 720 is 360. Had
  // the second finger been followed, x would be 1024 or more.
  EXPECT_NEAR(input.MousePosition().x, 320.0f, 1.0f);
  EXPECT_NEAR(input.MousePosition().y, 360.0f, 1.0f);
  // The ignored finger lifts first; its release must not count as the pointer's. The x of 640
  // below is 0.5 of 1280, from finger 11, where finger 12 would give 1024.
  PushFinger(SDL_FINGERUP, 12, 0.8f, 0.8f);
  PushFinger(SDL_FINGERUP, 11, 0.5f, 0.5f);
  app.PumpWindow();
  app.Step(testing_support::kFrame);
  EXPECT_TRUE(input.GetMouseButtonUp());
  EXPECT_NEAR(input.MousePosition().x, 640.0f, 1.0f);
}

}  // namespace
