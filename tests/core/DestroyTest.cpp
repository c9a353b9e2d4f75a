/*
 * Pins down when objects, components and whole scenes go away. Destroy and scene loads only leave
 * a request, which the end of the next stepped frame carries out. The tests therefore act, step
 * one frame, and then look through Ref handles, which can be tested after their target is gone, or
 * through a fresh Find.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/App.hpp"
#include "support/TestDevice.hpp"

namespace {

using platform::App;
using platform::Component;
using platform::GameObject;
using platform::Ref;
using testing_support::kFrame;

// Reports its destruction through an int owned by the test, because the component itself can no
// longer be read afterwards. A null pointer turns the report off.
class Counter : public Component {
 public:
  int updates = 0;
  int* destroyedCount = nullptr;
  void Update() override { ++updates; }
  void OnDestroy() override {
    if (destroyedCount) ++*destroyedCount;
  }
};

class DestroyTest : public ::testing::Test {
 protected:
  App app{testing_support::QuietConfig()};
};

TEST_F(DestroyTest, DestroyIsDeferredToTheEndOfTheFrame) {
  GameObject& ball = app.GetScene().CreateObject("ball");
  Counter& counter = ball.AddComponent<Counter>();
  int destroyed = 0;
  counter.destroyedCount = &destroyed;
  Ref<GameObject> handle = ball.Handle();
  Ref<Counter> componentHandle = platform::RefTo(counter);
  app.Step(kFrame);
  app.GetScene().Destroy(ball);
  EXPECT_TRUE(handle);  // still there until the frame ends
  app.Step(kFrame);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(componentHandle);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(app.GetScene().Find("ball"), nullptr);
}

TEST_F(DestroyTest, ListsSkipEntriesWhoseObjectIsGone) {
  std::vector<Ref<GameObject>> balls;
  for (int i = 0; i < 3; ++i) balls.push_back(app.GetScene().CreateObject("ball").Handle());
  app.GetScene().Destroy(*balls[1]);
  app.Step(kFrame);
  int alive = 0;
  // A Ref converts to false once its object is gone, so the middle entry adds nothing and three
  // entries count as two. The vector itself keeps all three.
  for (const Ref<GameObject>& ball : balls) alive += ball ? 1 : 0;
  EXPECT_EQ(alive, 2);
}

TEST_F(DestroyTest, DestroyingAParentTakesItsChildrenAndComponent) {
  GameObject& parent = app.GetScene().CreateObject("parent");
  GameObject& child = app.GetScene().CreateObject("child", &parent);
  int destroyed = 0;
  child.AddComponent<Counter>().destroyedCount = &destroyed;
  Ref<GameObject> childHandle = child.Handle();
  app.GetScene().Destroy(parent);
  app.GetScene().Destroy(parent);  // twice is harmless
  app.Step(kFrame);
  EXPECT_FALSE(childHandle);
  // Two requests for the parent still give a single OnDestroy on the child's component.
  EXPECT_EQ(destroyed, 1);
}

TEST_F(DestroyTest, DestroyingOneComponentKeepsTheObject) {
  GameObject& ball = app.GetScene().CreateObject("ball");
  Counter& counter = ball.AddComponent<Counter>();
  Ref<Counter> handle = platform::RefTo(counter);
  app.GetScene().Destroy(counter);
  app.Step(kFrame);
  EXPECT_FALSE(handle);
  EXPECT_EQ(ball.GetComponent<Counter>(), nullptr);
  // The address is compared too, so an object rebuilt under the same name would not pass.
  EXPECT_EQ(app.GetScene().Find("ball"), &ball);
}

TEST_F(DestroyTest, SceneLoadKeepsOnlyKeptObjects) {
  platform::SceneTable& table = app.Scenes().Table();
  table.Add("First", [](platform::Scene& scene) {
    scene.CreateObject("Music");
    scene.CreateObject("Menu");
  });
  table.Add("Second", [](platform::Scene& scene) { scene.CreateObject("Table"); });
  app.StartScene("First");
  app.GetScene().KeepAcrossLoads(*app.GetScene().Find("Music"));
  // The next scene follows the order of the table: "First" is index 0, so this asks for "Second"
  // at index 1.
  app.Scenes().LoadNextScene();
  EXPECT_EQ(app.Scenes().CurrentName(), "First");  // a load waits for the end of the frame
  app.Step(kFrame);
  EXPECT_EQ(app.Scenes().CurrentName(), "Second");
  EXPECT_EQ(app.Scenes().CurrentIndex(), 1u);
  // "Music" was marked before the load and crosses over, "Menu" was not and goes, and "Table"
  // comes from the new scene's builder.
  EXPECT_NE(app.GetScene().Find("Music"), nullptr);
  EXPECT_EQ(app.GetScene().Find("Menu"), nullptr);
  EXPECT_NE(app.GetScene().Find("Table"), nullptr);
}

TEST_F(DestroyTest, UnknownSceneIsRefusedWithALogLine) {
  app.Scenes().LoadScene("Nowhere");
  app.Step(kFrame);
  EXPECT_TRUE(app.GetLog().Contains("no scene named \"Nowhere\""));
  // No scene was started in this test, so the name was empty before the refused load and must stay
  // so.
  EXPECT_EQ(app.Scenes().CurrentName(), "");
}

}  // namespace
