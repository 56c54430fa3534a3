#include <string>

#include <gtest/gtest.h>

#include "engine/rig/MotionController.h"
#include "engine/scene/Input.h"
#include "engine/ui/LineChart.h"
#include "lab/AddressableModelTester.h"
#include "lab/LabWorld.h"
#include "lab/ModelManager.h"

namespace {

using vorlane::test::LabWorld;

Vorlane::lab::ModelShowcase* ShowcaseOf(LabWorld& world, const std::string& scene) {
  if (scene == "ModelManager") return world.Find<Vorlane::ModelManager>().Get();
  return world.Find<AddressableModelTester>().Get();
}

// The two model scenes read the same keys: S shows the catalogue's models in turn, larger and lower, A
// plays one of the shown model's clips at random, Z loads "Sample".
TEST(ModelShowcase, KeysShowTheModelsPlayTheirClipsAndLoadSample) {
  for (std::string scene : {"AddressableModelTester", "ModelManager"}) {
    SCOPED_TRACE(scene);
    LabWorld world(scene);
    auto* showcase = ShowcaseOf(world, scene);
    ASSERT_TRUE(showcase);
    // Before the models are in, S does nothing and A says why it cannot play.
    world.Key("S");
    EXPECT_FALSE(showcase->currentModel);
    ASSERT_TRUE(world.StepUntil([&] { return !showcase->ListModels.empty(); }));
    for (auto& model : showcase->ListModels) EXPECT_FALSE(model->activeSelf());

    world.Key("S");
    ASSERT_TRUE(showcase->currentModel);
    EXPECT_EQ(showcase->currentModel.Get(), showcase->ListModels[0].Get());
    EXPECT_TRUE(showcase->currentModel->activeSelf());
    EXPECT_EQ(showcase->currentModel->localScale(), glm::vec3(15));
    EXPECT_EQ(showcase->currentModel->localPosition(), glm::vec3(0, -7, 0));
    EXPECT_EQ(showcase->modelIndex, 1 % static_cast<int>(showcase->ListModels.size()));

    world.Key("A");
    ASSERT_TRUE(showcase->motionController);
    auto playing = showcase->motionController->Current();
    ASSERT_TRUE(playing);
    EXPECT_FALSE(showcase->ListClips.empty());
    EXPECT_TRUE(world.log().Contains(playing->name));
    EXPECT_EQ(showcase->motionController->Priority(0), engine::rig::MotionController::kPriorityForce);

    // S again wraps round to the first model after the last.
    for (size_t i = 0; i < showcase->ListModels.size(); ++i) world.Key("S");
    EXPECT_EQ(showcase->currentModel.Get(), showcase->ListModels[0].Get());

    world.Key("Z");
    world.driver().Step(0.1);
    EXPECT_EQ(world.runtime().activeScene(), "Sample");
    // The way back returns to the scene that loaded it.
    ASSERT_TRUE(world.Tap("OnClickBack"));
    world.driver().Step(0.1);
    EXPECT_EQ(world.runtime().activeScene(), scene);
    EXPECT_TRUE(world.log().errors().empty()) << testing::PrintToString(world.log().errors());
  }
}

// Only the first key that matches acts in a frame: A and S together play (nothing is shown yet, so
// nothing plays) and show no model.
TEST(ModelShowcase, OnlyTheFirstMatchingKeyOfAFrameActs) {
  LabWorld world("AddressableModelTester");
  auto* showcase = ShowcaseOf(world, "AddressableModelTester");
  ASSERT_TRUE(world.StepUntil([&] { return !showcase->ListModels.empty(); }));
  auto& input = world.runtime().input();
  input.Push(engine::KeyEvent{"S", true});
  input.Push(engine::KeyEvent{"A", true});
  world.driver().Step(1.0 / 60);
  EXPECT_FALSE(showcase->currentModel);
  EXPECT_TRUE(world.log().Contains("PlayAnimation : no model is shown"));
}

// U logs what a profile without data lacks; each redraw of the chart moves the marker onto the last
// point of "Player 1".
TEST(ModelManager, UReportsTheMissingDataAndTheMarkerFollowsTheLastPoint) {
  LabWorld world("ModelManager");
  auto manager = world.Find<Vorlane::ModelManager>();
  ASSERT_TRUE(manager);
  world.Key("U");
  EXPECT_TRUE(world.log().Contains("epiData is null"));
  EXPECT_TRUE(world.log().Contains("abilityData is null"));

  ASSERT_TRUE(world.StepUntil([&] { return manager->chart->LastPoint("Player 1").has_value(); }));
  auto at = [&] { return *manager->chart->PointToWorld(*manager->chart->LastPoint("Player 1")); };
  EXPECT_NEAR(manager->LastPoint->WorldPosition().x, at().x, 0.01);
  EXPECT_NEAR(manager->LastPoint->WorldPosition().y, at().y, 0.01);
  manager->chart->AddPoint("Player 1", {3.5f, 10});
  EXPECT_NEAR(manager->LastPoint->WorldPosition().x, at().x, 0.01);
  EXPECT_NEAR(manager->LastPoint->WorldPosition().y, at().y, 0.01);
  // A redraw without a point of the player's category leaves the marker where it is.
  glm::vec3 before = manager->LastPoint->WorldPosition();
  manager->chart->ClearCategory("Player 1");
  EXPECT_EQ(manager->LastPoint->WorldPosition(), before);
}

}  // namespace
