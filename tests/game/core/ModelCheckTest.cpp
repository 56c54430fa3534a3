/*
 * Checks that the model validation accepts a node only when a fade controller, a clip list and a
 * motion controller are all attached and the fade motion list is as long as the clip list.
 */
#include <gtest/gtest.h>

#include "engine/rig/ModelClips.h"
#include "engine/rig/MotionController.h"
#include "engine/scene/Node.h"
#include "game/core/SystemManager.h"
#include "support/Frames.h"
#include "support/LogGuard.h"

namespace {

TEST(ModelCheck, PassesOnlyWithBothControllersAndOneFadeMotionPerClip) {
  vorlane::test::Frames frames;
  vorlane::test::LogCapture log;
  engine::Node& model = frames.root().AddChild("model");
  EXPECT_FALSE(Vorlane::SystemManager::CheckAddressableCubismValidation(&model));
  auto fade = model.Add<engine::rig::FadeController>();
  auto clips = model.Add<engine::rig::ModelClips>();
  EXPECT_FALSE(Vorlane::SystemManager::CheckAddressableCubismValidation(&model)) << "no motion controller";
  model.Add<engine::rig::MotionController>();
  // With 12 fade motions against 11 clips it is the lengths alone that fail the check, as all
  // three components are now present.
  fade->fadeMotionList.resize(12);
  clips->ListClips.resize(11);
  EXPECT_FALSE(Vorlane::SystemManager::CheckAddressableCubismValidation(&model));
  clips->ListClips.resize(12);
  EXPECT_TRUE(Vorlane::SystemManager::CheckAddressableCubismValidation(&model));
}

}  // namespace
