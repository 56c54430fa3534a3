#include <gtest/gtest.h>

#include "engine/scene/Input.h"
#include "lab/LabWorld.h"
#include "lab/ModelTester.h"

namespace {

using vorlane::test::LabWorld;

// Z puts every clip of the list on the clip player, logging the count and each name; G cross-fades
// to the clips in list order and wraps round.
TEST(ModelTester, ZAddsTheClipsAndGCrossFadesThroughThemInOrder) {
  LabWorld world("ModelTester");
  auto tester = world.Find<ModelTester>();
  ASSERT_TRUE(tester);
  ASSERT_TRUE(world.StepUntil([&] { return static_cast<bool>(tester->singleAnimation); }));
  ASSERT_GE(tester->ListTuvoClip.size(), 2u);

  // G before Z: the clip is not on the player; it says so and moves on.
  world.Key("G");
  EXPECT_TRUE(world.log().Contains("cannot be played"));
  EXPECT_EQ(tester->clipIndex, 1);
  tester->clipIndex = 0;

  world.Key("Z");
  EXPECT_TRUE(world.log().Contains("ListTuvoClipCount : " + std::to_string(tester->ListTuvoClip.size())));
  EXPECT_EQ(tester->singleAnimation->ClipCount(), tester->ListTuvoClip.size());
  for (auto& clip : tester->ListTuvoClip) {
    EXPECT_TRUE(world.log().Contains(clip->name)) << clip->name;
    EXPECT_TRUE(tester->singleAnimation->HasClip(clip->name)) << clip->name;
  }
  for (size_t i = 0; i <= tester->ListTuvoClip.size(); ++i) {
    world.Key("G");
    EXPECT_EQ(tester->singleAnimation->CurrentName(), tester->ListTuvoClip[i % tester->ListTuvoClip.size()]->name);
  }
  EXPECT_EQ(tester->clipIndex, 1);
}

// Both keys act in one frame, Z first, so the first clip plays at once.
TEST(ModelTester, ZThenGInOneFrame) {
  LabWorld world("ModelTester");
  auto tester = world.Find<ModelTester>();
  ASSERT_TRUE(world.StepUntil([&] { return static_cast<bool>(tester->singleAnimation); }));
  auto& input = world.runtime().input();
  input.Push(engine::KeyEvent{"G", true});
  input.Push(engine::KeyEvent{"Z", true});
  world.driver().Step(1.0 / 60);
  EXPECT_EQ(tester->singleAnimation->CurrentName(), tester->ListTuvoClip[0]->name);
}

TEST(ModelTester, SetAnimatorOverridesTheAnimatorsClipsAndLogsTheirNames) {
  LabWorld world("ModelTester");
  auto tester = world.Find<ModelTester>();
  ASSERT_TRUE(world.StepUntil([&] { return static_cast<bool>(tester->animator); }));
  tester->SetAnimator();
  ASSERT_EQ(tester->overrideController().size(), tester->animator->ListClips.size());
  for (auto& clip : tester->animator->ListClips) {
    EXPECT_EQ(tester->overrideController().at(clip->name), clip);
    EXPECT_TRUE(world.log().Contains(clip->name));
  }
}

}  // namespace
