/*
 * Plays named clips by hand-stepped time and checks which clip is current and what value of Move
 * it yields. The rig ticks only the model, and that tick also advances the player on the same
 * node, so an expected value is read after a Tick. The first test covers fades, the second the
 * queue.
 */
#include <gtest/gtest.h>

#include "TestModel.h"
#include "engine/rig/ClipPlayer.h"
#include "engine/rig/RigModel.h"
#include "support/Frames.h"

using namespace engine;
using namespace engine::rig;

namespace {

struct Rig : rigtest::Rig<ClipPlayer> {
  // The base builds player before this reference binds to it, so the constructor below can already
  // use it.
  Ref<ClipPlayer>& clips = player;
  Rig() {
    // Fades inside the clips are for the layered controller; the player ignores them.
    clips->AddClip("start", rigtest::Hold("Move", 0.5f, 1.0f, 0.5f, 0.5f), false);
    clips->AddClip("loop", rigtest::Hold("Move", -0.5f, 1.0f), true);
    clips->AddClip("other", rigtest::Hold("Move", 1.0f, 1.0f), true);
  }
};

}  // namespace

TEST(ClipPlayer, CrossFadesFromWhatPlays) {
  Rig rig;
  EXPECT_TRUE(rig.clips->Play("loop"));
  rig.model->Tick(0.1f);
  EXPECT_NEAR(rig.Move(), -0.5f, 1e-5);
  EXPECT_TRUE(rig.clips->CrossFade("other", 0.4f));
  rig.model->Tick(0.2f);
  EXPECT_NEAR(rig.Move(), 0.25f, 1e-4) << "half way from -0.5 to 1";
  rig.model->Tick(0.3f);
  EXPECT_NEAR(rig.Move(), 1.0f, 1e-5);
  EXPECT_FALSE(rig.clips->IsPlaying("loop"));
  // The clip that plays already goes on.
  EXPECT_TRUE(rig.clips->CrossFade("other", 0.4f));
  rig.model->Tick(0.01f);
  EXPECT_NEAR(rig.Move(), 1.0f, 1e-5);
  EXPECT_FALSE(rig.clips->CrossFade("missing"));
}

TEST(ClipPlayer, QueuedClipsStartWhenThoseThatPlayHaveCompleted) {
  Rig rig;
  // Nothing plays: a queued clip starts at once.
  EXPECT_TRUE(rig.clips->PlayQueued("start"));
  EXPECT_EQ(rig.clips->CurrentName(), "start");
  rig.model->Tick(0.1f);
  EXPECT_NEAR(rig.Move(), 0.5f, 1e-5) << "the clip's own fade-in is not used";
  EXPECT_TRUE(rig.clips->PlayQueued("loop"));
  EXPECT_EQ(rig.clips->QueueLength(), 1u);
  // The clip lasts 1 s: 0.9 s in it still plays, and at 1.1 s the queue moves on.
  rig.model->Tick(0.8f);
  EXPECT_EQ(rig.clips->CurrentName(), "start");
  rig.model->Tick(0.2f);
  EXPECT_EQ(rig.clips->CurrentName(), "loop");
  rig.model->Tick(0.1f);
  EXPECT_NEAR(rig.Move(), -0.5f, 1e-5);
  // Behind a looping clip the queue waits for ever.
  rig.clips->PlayQueued("other");
  for (int i = 0; i < 10; ++i) rig.model->Tick(0.5f);
  EXPECT_EQ(rig.clips->CurrentName(), "loop");
  rig.clips->Stop();
  // A tick after Stop does not start the queued "other", and Move falls back to its default.
  rig.model->Tick(0.1f);
  EXPECT_FALSE(rig.clips->IsPlaying());
  EXPECT_EQ(rig.Move(), 0);
}
