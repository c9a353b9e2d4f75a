/*
 * Records the order in which component hooks run and compares it with the expected list. Recorder
 * components append a labelled line for each hook to one shared Journal, so the order between
 * objects shows as well as the order within one. The tests vary when a component is added, during
 * a build, between frames or under a hidden object, since that decides when Awake and Start run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/App.hpp"
#include "support/TestDevice.hpp"

namespace {

using platform::App;
using platform::Component;
using platform::GameObject;
using testing_support::kFrame;

// One list for all recorders; separate lists would lose the order between objects.
struct Journal {
  std::vector<std::string> lines;
};

// Writes "label.Hook" for each hook call, so one line tells both who ran and what ran.
class Recorder : public Component {
 public:
  explicit Recorder(Journal& journal, std::string label) : journal(journal), label(std::move(label)) {}
  void Awake() override { journal.lines.push_back(label + ".Awake"); }
  void Start() override { journal.lines.push_back(label + ".Start"); }
  void Update() override { journal.lines.push_back(label + ".Update"); }
  void LateUpdate() override { journal.lines.push_back(label + ".LateUpdate"); }
  void OnDestroy() override { journal.lines.push_back(label + ".OnDestroy"); }

 private:
  Journal& journal;
  std::string label;
};

class LifecycleTest : public ::testing::Test {
 protected:
  App app{testing_support::QuietConfig()};
  Journal journal;
};

TEST_F(LifecycleTest, HooksRunInFrameOrder) {
  app.Scenes().Table().Add("Test", [&](platform::Scene& scene) {
    scene.CreateObject("a").AddComponent<Recorder>(journal, "a");
    scene.CreateObject("b").AddComponent<Recorder>(journal, "b");
  });
  app.StartScene("Test");
  // Awake waits until the whole scene exists, then every Awake runs before any Start.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"a.Awake", "b.Awake"}));
  app.Step(kFrame);
  // Each phase finishes for both objects before the next begins: both Starts, then both Updates,
  // then both LateUpdates. A component may thus rely in its first Update on the other's Start
  // having run.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"a.Awake", "b.Awake", "a.Start", "b.Start", "a.Update", "b.Update",
                                                     "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectAddedDuringFrameStartsNextFrame) {
  app.Scenes().Table().Add("Test", [](platform::Scene&) {});
  app.StartScene("Test");
  // This frame completes the build and the scene's first step, so the object below really is a
  // latecomer.
  app.Step(kFrame);
  app.GetScene().CreateObject("late").AddComponent<Recorder>(journal, "late");
  // Outside a build, Awake is immediate; Start waits for the next frame.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"late.Awake"}));
  app.Step(kFrame);
  EXPECT_EQ(journal.lines[1], "late.Start");
  EXPECT_EQ(journal.lines[2], "late.Update");
}

TEST_F(LifecycleTest, HiddenObjectWaitsForAwakeAndGetsNoUpdates) {
  GameObject& panel = app.GetScene().CreateObject("panel");
  // Hiding comes before AddComponent on purpose: on an active object Awake would already have run
  // as the component was added.
  panel.SetActive(false);
  panel.AddComponent<Recorder>(journal, "p");
  app.Step(kFrame);
  EXPECT_TRUE(journal.lines.empty());
  panel.SetActive(true);
  app.Step(kFrame);
  // The frame after the object is shown makes up for the missed hooks in the usual order, with
  // Awake still ahead of Start.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"p.Awake", "p.Start", "p.Update", "p.LateUpdate"}));
}

TEST_F(LifecycleTest, ChildOfHiddenParentIsHidden) {
  GameObject& parent = app.GetScene().CreateObject("parent");
  GameObject& child = app.GetScene().CreateObject("child", &parent);
  child.AddComponent<Recorder>(journal, "c");
  parent.SetActive(false);
  app.Step(kFrame);
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_TRUE(child.ActiveSelf());
  // Awake ran at once in AddComponent, while the parent was still active. Hiding the parent then
  // held back Start and the updates, although the child's own flag stays true.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"c.Awake"}));
}

}  // namespace
