/*
 * Runs sequences on simulated frames and checks when their parts and callbacks take effect. Dials
 * supply the parts; a sequence takes them over from the manager and plays them on its own
 * timeline, while an owner object decides how long the sequence lives. The tests step time to
 * chosen points and compare the dials there, then try loops, a killed part and a dead owner.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Dial.h"
#include "engine/tween/Tween.h"
#include "support/Frames.h"

namespace {

using engine::Callback;
using engine::Ref;
using engine::tween::Ease;
using engine::tween::LoopType;
using vorlane::test::Dial;
using vorlane::test::Frames;
namespace tween = engine::tween;

TEST(Sequence, AppendJoinInsertIntervalsAndCallbacksKeepTheirTimes) {
  Frames frames;
  engine::Object owner;
  Dial a, b, c, d;
  std::vector<std::pair<std::string, double>> events;
  // The callback copies the name, since the parameter is gone when note returns, and records the
  // runtime's time when it is called.
  auto note = [&](std::string what) {
    return Callback::Free([&events, &frames, what] { events.emplace_back(what, frames.runtime().time().time); });
  };
  // Join starts with the part appended last, so c counts its delay from 1.5. The times on the
  // right are those before PrependInterval shifts them all, which makes the length 2.5 + 1 = 3.5.
  auto& sequence = tween::Sequence(owner)
                       .Append(a.Linear(1, 1.0f))                // 0 .. 1
                       .AppendInterval(0.5f)                     // 1 .. 1.5
                       .AppendCallback(note("callback"))         // 1.5
                       .Append(b.Linear(1, 1.0f))                // 1.5 .. 2.5
                       .Join(c.Linear(1, 0.5f).SetDelay(0.25f))  // 1.75 .. 2.25
                       .Insert(0.5f, d.Linear(1, 0.5f))          // 0.5 .. 1
                       .PrependInterval(1.0f);                   // everything one second later
  sequence.OnComplete(note("complete"));
  EXPECT_FLOAT_EQ(sequence.Duration(), 3.5f);
  EXPECT_EQ(tween::Manager::Current().Count(), 1u) << "the parts are the sequence's now";

  // With the shift a runs from 1 to 2 and is half way, and b waits until 2.5.
  frames.Run(1.5);
  EXPECT_NEAR(a.value, 0.5f, 1e-3f);
  EXPECT_FLOAT_EQ(b.value, 0);
  EXPECT_FLOAT_EQ(d.value, 0) << "starts at 1.5";
  frames.Run(0.5);
  EXPECT_FLOAT_EQ(a.value, 1);
  EXPECT_FLOAT_EQ(d.value, 1);
  frames.Run(1.0);  // 3.0
  // Both are half way at 3.0: b runs from 2.5 to 3.5 and c from 2.75 to 3.25.
  EXPECT_NEAR(b.value, 0.5f, 1e-3f);
  EXPECT_NEAR(c.value, 0.5f, 1e-3f);
  frames.Run(1.0);  // 4.0
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].first, "callback");
  // Callbacks run on a frame, not at the exact moment, so the time may be off by a frame and a
  // half.
  EXPECT_NEAR(events[0].second, 2.5, 1.5 / 60);
  EXPECT_EQ(events[1].first, "complete");
  EXPECT_NEAR(events[1].second, 3.5, 1.5 / 60);
  EXPECT_FLOAT_EQ(b.value, 1);
  EXPECT_FLOAT_EQ(c.value, 1);
}

TEST(Sequence, ALoopingSequenceReplaysItsPartsAndCallbacks) {
  Frames frames;
  engine::Object owner;
  Dial grow, shrink;
  int calls = 0, starts = 0;
  grow.value = 1;
  // One loop lasts a second: up from 1 to 2, then back to 1.
  tween::Sequence(owner)
      .Append(grow.Linear(2, 0.5f))
      .Append(tween::To<float>(
                  grow, [&] { return grow.value; }, [&](float v) { grow.value = v; }, 1, 0.5f)
                  .SetEase(Ease::Linear))
      .AppendCallback(Callback::Free([&] { ++calls; }))
      .InsertCallback(0, Callback::Free([&] { ++starts; }))
      .SetLoops(3);
  // A quarter of a second into the second loop, half way through its first part.
  frames.Run(1.25);
  EXPECT_NEAR(grow.value, 1.5f, 1e-3f) << "the second loop starts from the first part's start";
  EXPECT_EQ(calls, 1);
  frames.Run(2);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(starts, 3) << "a callback at the start runs in every loop";
  EXPECT_FLOAT_EQ(grow.value, 1);
  EXPECT_FLOAT_EQ(shrink.value, 0);
}

TEST(Sequence, KillingAPartsTargetStopsThatPartAlone) {
  Frames frames;
  engine::Object owner;
  Dial a, b;
  bool completed = false;
  auto& sequence = tween::Sequence(owner).Append(a.Linear(1, 1.0f)).Join(b.Linear(1, 1.0f));
  sequence.OnComplete(Callback::Free([&] { completed = true; }));
  frames.Run(0.5);
  // The part is found by its target even though the sequence holds it.
  EXPECT_EQ(tween::KillTweensOf(a), 1);
  frames.Run(1);
  EXPECT_NEAR(a.value, 0.5f, 1e-3f);
  EXPECT_FLOAT_EQ(b.value, 1);
  // A killed part doesn't keep the sequence from reaching its end.
  EXPECT_TRUE(completed);
}

TEST(Sequence, KilledWithItsOwnerBeforeCompleting) {
  Frames frames;
  auto owner = std::make_unique<engine::Object>();
  Dial a;
  bool completed = false, called = false;
  auto& sequence =
      tween::Sequence(*owner).Append(a.Linear(1, 1.0f)).AppendCallback(Callback::Free([&] { called = true; }));
  sequence.OnComplete(Callback::Free([&] { completed = true; }));
  // The plain reference dangles once the sequence dies with its owner; the Ref can still be asked.
  Ref<tween::Tween> ref(sequence);
  frames.Run(0.5);
  owner.reset();
  frames.Run(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(called);
  EXPECT_FALSE(completed);
  // The margin is a little over one frame of a one-second linear tween.
  EXPECT_NEAR(a.value, 0.5f, 0.02f);
}

TEST(Sequence, YoyoRewindsItsParts) {
  Frames frames;
  engine::Object owner;
  Dial a;
  // The second loop plays backwards, interval first: the dial holds 1 until 1.5 and falls to 0 by
  // 2.0, so at 1.75 it is half way.
  tween::Sequence(owner).Append(a.Linear(1, 0.5f)).AppendInterval(0.5f).SetLoops(2, LoopType::Yoyo);
  frames.Run(1.0);
  EXPECT_FLOAT_EQ(a.value, 1);
  frames.Run(0.75);
  EXPECT_NEAR(a.value, 0.5f, 1e-3f);
  frames.Run(0.5);
  EXPECT_FLOAT_EQ(a.value, 0);
}

}  // namespace
