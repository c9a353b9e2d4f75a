/*
 * Checks the ways to look things up: by name, tag and component type across a scene, by child path
 * below one object, and by climbing to parents. The fixture builds a small tree plus one inactive
 * object that would match too, so a search that forgets the active check gives a wrong count.
 * Templates are covered last, as they build trees that the same lookups then explore.
 */
#include <gtest/gtest.h>

#include "platform/App.hpp"
#include "support/TestDevice.hpp"

namespace {

using platform::App;
using platform::Component;
using platform::GameObject;

class Marker : public Component {};
class OtherMarker : public Component {};

class FindTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Scene& scene = app.GetScene();
    GameObject& table = scene.CreateObject("Table");
    GameObject& cue = scene.CreateObject("Cue", &table);
    cue.SetTag("Cue");
    cue.AddComponent<Marker>();
    GameObject& ball = scene.CreateObject("Ball", &table);
    ball.AddComponent<Marker>();
    hidden = &scene.CreateObject("Hidden");
    hidden->AddComponent<Marker>();
    hidden->SetTag("Cue");
    // Hidden has the same tag as the cue and the same component as cue and ball, so only its
    // inactive state can keep it out of a result.
    hidden->SetActive(false);
  }
  App app{testing_support::QuietConfig()};
  GameObject* hidden = nullptr;
};

TEST_F(FindTest, ByNameTagAndTypeSeeActiveObjectsOnly) {
  platform::Scene& scene = app.GetScene();
  EXPECT_EQ(scene.Find("Cue")->Name(), "Cue");
  EXPECT_EQ(scene.Find("Hidden"), nullptr);
  EXPECT_EQ(scene.Find("Hidden", true), hidden);
  EXPECT_EQ(scene.FindWithTag("Cue")->Name(), "Cue");
  EXPECT_EQ(scene.FindGameObjectsWithTag("Cue").size(), 1u);
  EXPECT_EQ(scene.FindObjectsOfType<Marker>().size(), 2u);
  // Passing true lets inactive objects in: Cue and Ball make two, and Hidden makes three.
  EXPECT_EQ(scene.FindObjectsOfType<Marker>(true).size(), 3u);
  EXPECT_NE(scene.FindObjectOfType<Marker>(), nullptr);
  EXPECT_EQ(scene.FindObjectOfType<OtherMarker>(), nullptr);
}

TEST_F(FindTest, ChildByNameAndPath) {
  GameObject* table = app.GetScene().Find("Table");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->FindChild("Ball")->Name(), "Ball");
  EXPECT_EQ(table->FindChild("Missing"), nullptr);
  GameObject& tip = app.GetScene().CreateObject("Tip", table->FindChild("Cue"));
  // A slash steps down one level, so the path finds a grandchild of the table by way of the cue.
  EXPECT_EQ(table->FindChild("Cue/Tip"), &tip);
  EXPECT_EQ(table->GetComponentsInChildren<Marker>().size(), 2u);
  // The tip has no Marker of its own, so the search climbs and stops at the cue's.
  EXPECT_EQ(tip.GetComponentInParent<Marker>(), table->FindChild("Cue")->GetComponent<Marker>());
}

TEST_F(FindTest, TemplatesBuildNamedTrees) {
  platform::Scene& scene = app.GetScene();
  scene.RegisterTemplate("Player", [](platform::Scene& s) -> GameObject& {
    GameObject& root = s.CreateObject("Player");
    s.CreateObject("Panel", &root).AddComponent<OtherMarker>();
    return root;
  });
  GameObject* made = scene.Instantiate("Player", {1, 0, 2}, platform::Quat(1, 0, 0, 0));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetTransform().Position(), platform::Vec3(1, 0, 2));
  EXPECT_NE(made->GetComponentInChildren<OtherMarker>(), nullptr);
  // An unknown name gives null and a log line, so callers must check the result before using it.
  EXPECT_EQ(scene.Instantiate("Nobody"), nullptr);
  EXPECT_TRUE(app.GetLog().Contains("no template named \"Nobody\""));
}

}  // namespace
