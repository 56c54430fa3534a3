/*
 * Checks how the scissor component fits the camera to the screen: up to a width-to-height ratio of
 * 0.57 the picture stays whole, and on a wider screen it narrows while two bar cameras take the
 * sides.
 */
#include <gtest/gtest.h>

#include "engine/gfx/Camera.h"
#include "engine/scene/Node.h"
#include "game/core/views/ScissorCtrl.h"
#include "support/Frames.h"
#include "support/LogGuard.h"

namespace {

using Vorlane::ScissorCtrl;

struct Stage {
  explicit Stage(int width, int height) {
    frames.runtime().device().screenWidth = width;
    frames.runtime().device().screenHeight = height;
    camera = frames.root().AddChild("Camera").Add<engine::gfx::Camera>();
    // The screen size is set and the camera has had a frame before the scissor is added, so both
    // are ready when it first runs.
    frames.Step();
    scissor = frames.root().AddChild("Scissor").Add<ScissorCtrl>();
    frames.Step();
  }
  vorlane::test::Frames frames;
  vorlane::test::LogCapture log;
  engine::Ref<engine::gfx::Camera> camera;
  engine::Ref<ScissorCtrl> scissor;
};

TEST(ScissorCtrlRule, ScreensUpToTheThresholdKeepTheirPicture) {
  Stage stage(570, 1000);  // exactly 0.57
  EXPECT_FALSE(ScissorCtrl::isLetterBoxUse);
  EXPECT_FLOAT_EQ(stage.camera->viewport().width, 1);
}

TEST(ScissorCtrlRule, AWiderScreenGetsSideBarsAndANarrowerPicture) {
  Stage stage(580, 1000);
  EXPECT_TRUE(ScissorCtrl::isLetterBoxUse);
  // For 580 by 1000, a is 64.44 and b is 62.5, so each bar takes about 0.0151 of the width and the
  // picture keeps 0.9698.
  float a = 580 / 9.0f, b = 1000 / 16.0f, m = (a - b) * 0.5f / a;
  EXPECT_NEAR(stage.camera->viewport().x, m, 1e-5);
  EXPECT_NEAR(stage.camera->viewport().width, 1 - 2 * m, 1e-5);
  int bars = 0;
  for (auto& child : stage.scissor->node().children())
    if (auto camera = child->Get<engine::gfx::Camera>()) {
      ++bars;
      EXPECT_NEAR(camera->viewport().width, m, 1e-5);
    }
  EXPECT_EQ(bars, 2);
}

}  // namespace
