/*
 * Loads the sample's characters and live pictures from disk and plays their motions, so a gap in
 * that content shows up as a failed test. Each load reads from the model's own folder, and the
 * resulting node goes under the root until it is destroyed at the end of its round. One test
 * measures how far the mouth moves in a motion; the other plays an opening followed by a loop. A
 * failed ASSERT ends its whole test, so the names after it are not tried.
 */
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/rig/ClipPlayer.h"
#include "engine/rig/ModelAsset.h"
#include "engine/rig/MotionController.h"
#include "engine/rig/RigModel.h"
#include "support/Frames.h"

using namespace engine;
using namespace engine::rig;

// The sample story's characters, as the build draws them.
TEST(SampleCast, EveryCharacterHasItsExpressionsTalkingVariantsAndIdle) {
  // The tests run in the build's tests folder; the sample lies beside it.
  const char* sample = std::getenv("VORLANE_SAMPLE");
  // getenv returns null when the variable is not set; the relative path then depends on the
  // working directory.
  if (!sample) sample = "../sample";
  vorlane::test::Frames frames;
  for (std::string name : {"Noreth", "Noreth_Festival", "Pelo", "Kessrin", "Vanthe", "Morix"}) {
    auto load = LoadModelAsset(FolderReader(std::string(sample) + "/assets/characters/" + name), name + ".model3.json");
    ASSERT_TRUE(load.asset) << load.error;
    // Searches the asset's pairs of name and clip; null means that the character lacks the motion.
    auto find = [&](const std::string& motion) -> ClipPtr {
      for (auto& [n, clip] : load.asset->motions)
        if (n == motion) return clip;
      return nullptr;
    };
    EXPECT_TRUE(find("idle")) << name;
    Ref<Node> node = Instantiate(load.asset, frames.root());
    auto model = node->Get<RigModel>();
    auto motions = node->Get<MotionController>();
    const int mouth = model->model().data().ParameterIndex("MouthOpen");
    for (std::string face : {"neutral", "smile", "sad", "angry", "surprised", "shy", "cry"}) {
      ASSERT_TRUE(find(face) && find(face + "_M")) << name << " " << face;
      // Talking opens and closes the mouth; the plain expression holds it still.
      for (const std::string& motion : {face, face + "_M"}) {
        motions->Play(find(motion), 0, MotionController::kPriorityForce, true);
        // Half a second runs unmeasured, so the change from the previous motion does not count as
        // mouth movement.
        frames.Run(0.5);
        float lo = 1, hi = 0;
        for (int i = 0; i < 60; ++i) {
          frames.Step();
          lo = std::min(lo, model->model().parameter(mouth));
          hi = std::max(hi, model->model().parameter(mouth));
        }
        if (motion.ends_with("_M"))
          EXPECT_GT(hi - lo, 0.25f) << name << " " << motion;
        else
          EXPECT_LT(hi - lo, 0.01f) << name << " " << motion;
      }
    }
    node->Destroy();
  }
}

// The live illustration opens once and then loops, as the stage plays it; the live object only loops.
TEST(SampleCast, LivePicturesHaveTheirOpeningAndLoop) {
  const char* sample = std::getenv("VORLANE_SAMPLE");
  if (!sample) sample = "../sample";
  vorlane::test::Frames frames;
  for (const auto& [name, opens] :
       std::vector<std::pair<std::string, bool>>{{"live_tide", true}, {"live_lantern", false}}) {
    auto load = LoadModelAsset(FolderReader(std::string(sample) + "/assets/live/" + name), name + ".model3.json");
    ASSERT_TRUE(load.asset) << load.error;
    Ref<Node> node = Instantiate(load.asset, frames.root());
    auto clips = node->Add<ClipPlayer>();
    // Everything but "시작" (start) is added as a loop. The queue depends on this: behind a looping
    // opening, "루프" (loop) would never get its turn.
    for (auto& [motion, clip] : load.asset->motions) clips->AddClip(motion, clip, motion != "시작");
    EXPECT_EQ(clips->HasClip("시작"), opens) << name;
    ASSERT_TRUE(clips->HasClip("루프")) << name;
    if (opens) {
      clips->Play("시작");
      clips->PlayQueued("루프");
    } else {
      clips->Play("루프");
    }
    // Ten seconds must outlast the opening, since the queued loop is expected to have taken over
    // by then.
    frames.Run(10);
    EXPECT_EQ(clips->CurrentName(), "루프") << name;
    EXPECT_TRUE(clips->IsPlaying()) << name;
    node->Destroy();
  }
}
