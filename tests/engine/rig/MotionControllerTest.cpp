/*
 * Plays clips on layers and checks which motion may take a layer, how motions fade into each other
 * and when the end callback fires. The clips hold one constant value, so the blended result is a
 * direct reading of the weights. Ticking the model advances the controller on its node, and the
 * callback runs inside that tick, where it may call Play again.
 */
#include <gtest/gtest.h>

#include "TestModel.h"
#include "engine/rig/Model.h"
#include "engine/rig/MotionController.h"
#include "engine/rig/RigModel.h"
#include "support/Frames.h"

using namespace engine;
using namespace engine::rig;

namespace {

struct Rig : rigtest::Rig<MotionController> {
  Ref<MotionController>& motions = player;
};

}  // namespace

TEST(MotionController, AHigherPriorityHoldsTheLayerUntilItEnds) {
  Rig rig;
  auto high = rigtest::Hold("Move", 0.8f, 1.0f, 0, 0, "high");
  auto low = rigtest::Hold("Move", -0.8f, 1.0f, 0, 0, "low");
  EXPECT_TRUE(rig.motions->Play(high, 0, MotionController::kPriorityNormal));
  EXPECT_FALSE(rig.motions->Play(low, 0, MotionController::kPriorityIdle));
  rig.Tick(0.1f);
  EXPECT_NEAR(rig.Move(), 0.8f, 1e-5);
  // Another layer is free; it blends over the lower one.
  EXPECT_TRUE(rig.motions->Play(low, 1, MotionController::kPriorityIdle));
  rig.Tick(0.1f);
  EXPECT_NEAR(rig.Move(), -0.8f, 1e-5);
  rig.motions->Stop(1);
  // Forced motions always play.
  EXPECT_TRUE(rig.motions->Play(low, 0, MotionController::kPriorityForce));
  EXPECT_EQ(rig.motions->Current(0), low);
  // Once the clip has ended the layer is free again.
  rig.Tick(1.1f);
  EXPECT_FALSE(rig.motions->IsPlaying(0));
  EXPECT_EQ(rig.motions->Priority(0), MotionController::kPriorityNone);
  EXPECT_TRUE(rig.motions->Play(high, 0, MotionController::kPriorityIdle));
}

TEST(MotionController, CrossFadesOverTheNewMotionsFadeIn) {
  Rig rig;
  // This clip has no fade-out of its own; the 1 s fade-in of the next one sets the length for
  // both.
  auto a = rigtest::Hold("Move", 1, 10, 0, 0, "a");
  auto b = rigtest::Hold("Move", -1, 10, 1.0f, 0, "b");
  rig.motions->Play(a, 0, MotionController::kPriorityForce, true);
  rig.Tick(0.5f);
  EXPECT_NEAR(rig.Move(), 1, 1e-5);
  rig.motions->Play(b, 0, MotionController::kPriorityForce, true);
  rig.Tick(0.5f);  // half way: a fades out as b fades in, eased
  EXPECT_NEAR(rig.Move(), 0, 1e-4);
  rig.Tick(0.25f);
  // A straight-line fade would give exactly 1 - 2 × 0.75 = -0.5 here; the eased one is already
  // further.
  EXPECT_LT(rig.Move(), -0.5f);
  rig.Tick(0.3f);
  EXPECT_NEAR(rig.Move(), -1, 1e-5);
}

TEST(MotionController, AMotionPlayedOnceFadesOutAndCallsTheEndCallbackOnce) {
  Rig rig;
  auto once = rigtest::Hold("Move", 1, 1.0f, 0, 0.2f, "once");
  std::vector<int> ended;
  rig.motions->onAnimationEnd = Action<int>::Free([&](int layer) { ended.push_back(layer); });
  rig.motions->Play(once, 2, MotionController::kPriorityNormal, false, 2.0f);  // twice as fast
  rig.Tick(0.2f);                                                              // 0.4 s in
  EXPECT_NEAR(rig.Move(), 1, 1e-5);
  rig.Tick(0.2f);  // 0.8 s in: 0.1 s of real time left, half of the fade-out
  // The 0.2 s fade-out is counted in real time. Counted in clip time it would only be starting,
  // and the value would still be 1.
  EXPECT_NEAR(rig.Move(), 0.5f, 0.01f);
  EXPECT_TRUE(ended.empty());
  rig.Tick(0.2f);
  EXPECT_EQ(ended, std::vector<int>{2});
  // The layer is empty now, so one more tick must not report the end again.
  rig.Tick(0.2f);
  EXPECT_EQ(ended, std::vector<int>{2});
  EXPECT_EQ(rig.Move(), 0);
}

TEST(MotionController, TheEndCallbackMayStartTheNextMotionAndLoopsNeverEnd) {
  Rig rig;
  auto start = rigtest::Hold("Move", 0.5f, 0.5f, 0, 0, "start");
  auto loop = rigtest::Hold("Move", -0.5f, 0.5f, 0, 0, "loop");
  int ends = 0;
  rig.motions->onAnimationEnd = Action<int>::Free([&](int layer) {
    ++ends;
    rig.motions->Play(loop, layer, MotionController::kPriorityForce, true);
  });
  rig.motions->Play(start, 0, MotionController::kPriorityForce, false);
  // Five seconds in all: the first clip ends after 0.5 s and the callback puts the loop on the
  // same layer, which then runs about nine passes without another call.
  for (int i = 0; i < 20; ++i) rig.Tick(0.25f);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(rig.motions->Current(0), loop);
  EXPECT_NEAR(rig.Move(), -0.5f, 1e-5);

  // Stopping does not count as an end, so the callback stays silent.
  rig.motions->StopAll();
  rig.Tick(0.1f);
  EXPECT_FALSE(rig.motions->IsPlaying(0));
  EXPECT_EQ(rig.Move(), 0);
  EXPECT_EQ(ends, 1);
}
