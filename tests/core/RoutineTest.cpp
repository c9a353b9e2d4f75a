/*
 * Checks timed routines and delayed calls against stepped frames. A component starts a coroutine
 * or an Invoke, the app's scheduler holds it, and stepping the clock resumes it. Several tests
 * also read the scheduler's count, to show that a routine is dropped together with its component
 * or scene and not merely kept silent.
 */
#include <gtest/gtest.h>

#include "platform/App.hpp"
#include "support/TestDevice.hpp"

namespace {

using platform::App;
using platform::Component;
using platform::Routine;
using platform::Wait;
using testing_support::kFrame;

class Delayed : public Component {
 public:
  int fired = 0;
  std::uint64_t firedOnFrame = 0;
  Routine WaitThenFire(double seconds) {
    co_await Wait{seconds};
    ++fired;
    firedOnFrame = GetScene().GetClock().FrameCount();
  }
  Routine Loop() {
    for (;;) {
      co_await Wait{1.0};
      ++fired;
      // Stops the routine from inside its own body, while it is still running, along with the
      // others on this component.
      if (fired == 2) StopAllRoutines();
    }
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  App app{testing_support::QuietConfig()};
  // Its initialiser uses app, so it must stay declared after app.
  Delayed& delayed = app.GetScene().CreateObject("timer").AddComponent<Delayed>();
};

TEST_F(RoutineTest, FourSecondWaitFiresOnTheFrameThatCrossesFourSeconds) {
  delayed.StartRoutine(delayed.WaitThenFire(4.0));
  // Stops one frame short of the deadline. The 4 s take 240 frames, so nothing may have fired
  // after 239 and the next step must fire it.
  testing_support::RunFor(app, 4.0 - kFrame);
  EXPECT_EQ(delayed.fired, 0);
  app.Step(kFrame);
  EXPECT_EQ(delayed.fired, 1);
  EXPECT_EQ(delayed.firedOnFrame, 240u);
  testing_support::RunFor(app, 5.0);
  EXPECT_EQ(delayed.fired, 1);
}

TEST_F(RoutineTest, RoutineNeverRunsAfterItsOwnerIsDestroyed) {
  int fired = 0;
  delayed.Invoke(1.0, [&] { ++fired; });
  EXPECT_EQ(app.GetScheduler().Count(), 1u);
  testing_support::RunFor(app, 0.5);
  app.GetScene().Destroy(delayed.GetObject());
  testing_support::RunFor(app, 2.0);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(app.GetScheduler().Count(), 0u);
}

TEST_F(RoutineTest, SceneUnloadEndsRoutines) {
  app.Scenes().Table().Add("Next", [](platform::Scene&) {});
  delayed.StartRoutine(delayed.WaitThenFire(1.0));
  app.StartScene("Next");
  // StartScene switches at once, so the routine is gone without a frame being stepped.
  EXPECT_EQ(app.GetScheduler().Count(), 0u);
}

TEST_F(RoutineTest, RoutineMayStopItsOwnRoutines) {
  delayed.StartRoutine(delayed.Loop());
  delayed.StartRoutine(delayed.WaitThenFire(10.0));
  testing_support::RunFor(app, 5.0);
  // The loop fires at 1 s and 2 s and then stops everything, including the 10 s wait, which leaves
  // the count at two and the scheduler empty.
  EXPECT_EQ(delayed.fired, 2);
  EXPECT_EQ(app.GetScheduler().Count(), 0u);
}

TEST_F(RoutineTest, InvokeAndInvokeRepeating) {
  int once = 0;
  int repeated = 0;
  delayed.Invoke(2.0, [&] { ++once; });
  delayed.InvokeRepeating(0.0, 0.2, [&] { ++repeated; });
  EXPECT_EQ(repeated, 1);  // a repeating call with no delay runs at once
  testing_support::RunFor(app, 1.0);
  EXPECT_EQ(once, 0);
  // One call ran at once, and five more follow at 0.2, 0.4, 0.6, 0.8 and 1.0 s.
  EXPECT_EQ(repeated, 6);
  testing_support::RunFor(app, 1.0);
  EXPECT_EQ(once, 1);
}

}  // namespace
