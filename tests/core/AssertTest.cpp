/*
 * Checks both forms of BS_ASSERT: with BS_ASSERTS defined, a failed condition ends the process
 * with a message, and otherwise the condition is not even evaluated.
 */
#include <gtest/gtest.h>

#include "platform/App.hpp"
#include "platform/core/Assert.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Scene.hpp"
#include "support/TestDevice.hpp"

namespace {

#if defined(BS_ASSERTS)
TEST(AssertDeathTest, ReachingThroughARefToADestroyedObjectStopsWithTheReason) {
  platform::App app(testing_support::QuietConfig());
  platform::GameObject& object = app.GetScene().CreateObject("Doomed");
  const platform::Ref<platform::GameObject> handle = object.Handle();
  app.GetScene().Destroy(object);
  // Destruction waits for the end of the frame, so the handle is not gone until this step.
  app.Step(testing_support::kFrame);
  ASSERT_TRUE(handle.IsGone());
  EXPECT_DEATH(static_cast<void>(handle->Name()), "the Ref's object was destroyed");
}

TEST(AssertDeathTest, AFailedAssertNamesTheConditionAndTheCallersMistake) {
  // The expected text is a regular expression, so the brackets and the plus sign are escaped.
  EXPECT_DEATH(BS_ASSERT(1 + 1 == 3, "arithmetic is broken"),
               "BS_ASSERT\\(1 \\+ 1 == 3\\) failed: arithmetic is broken");
}
#else
TEST(AssertDeathTest, ReleaseBuildsCompileAssertsAway) {
  int evaluated = 0;
  BS_ASSERT(++evaluated > 0, "never evaluated");
  EXPECT_EQ(evaluated, 0);
}
#endif

}  // namespace
