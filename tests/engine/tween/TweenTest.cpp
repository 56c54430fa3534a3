/*
 * Drives single tweens through simulated frames and checks their values, callbacks and lifetime. A
 * tween belongs to a target object: killing by target, or destroying the target, ends it, and the
 * manager's count shows whether anything is left. Besides the dials there are small targets for
 * colour, alpha and zoom, nodes for transforms, and a component whose routine awaits tweens. Most
 * checks step to a chosen time and compare with the value the ease gives there.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Dial.h"
#include "engine/tween/Tween.h"
#include "support/Frames.h"
#include "support/LogGuard.h"

namespace {

using engine::Callback;
using engine::Node;
using engine::Ref;
using engine::Routine;
using engine::tween::Ease;
using engine::tween::LoopType;
using vorlane::test::Dial;
using vorlane::test::Frames;
namespace tween = engine::tween;

TEST(Tween, RunsFromTheStartValueWithTheDefaultOutQuadAndCompletesOnce) {
  Frames frames;
  Dial dial;
  dial.value = 2;
  int completions = 0;
  auto& t = dial.To(10, 1.0f).OnComplete([&] { ++completions; });
  EXPECT_FLOAT_EQ(dial.value, 2) << "nothing moves before the tween stage";
  frames.Run(0.5);
  // OutQuad is at 0.75 half way through, so the dial stands at 2 + 8 * 0.75 = 8.
  EXPECT_NEAR(dial.value, 2 + 8 * 0.75f, 1e-3f);
  EXPECT_TRUE(t.IsPlaying());
  frames.Run(0.5);
  EXPECT_FLOAT_EQ(dial.value, 10);
  // Time past the end shows that the completion isn't repeated.
  frames.Run(0.5);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(tween::Manager::Current().Count(), 0u);
}

TEST(Tween, DelayRelativeEndAndStartAction) {
  Frames frames;
  Dial dial;
  dial.value = 5;
  float valueAtStart = -1;
  dial.To(3, 1.0f).SetDelay(0.5f).SetRelative().SetEase(Ease::Linear).OnStart([&] { valueAtStart = dial.value; });
  frames.Run(0.25);
  dial.value = 7;  // the start value is read when the delay is over
  frames.Run(0.25);
  EXPECT_FLOAT_EQ(valueAtStart, 7);
  frames.Run(0.5);
  // One second in, half of it delay: half of the relative 3 on top of 7.
  EXPECT_NEAR(dial.value, 7 + 1.5f, 1e-3f);
  frames.Run(0.6);
  EXPECT_FLOAT_EQ(dial.value, 10);
}

TEST(Tween, LoopsRestartYoyoAndIncremental) {
  struct Case {
    LoopType type;
    int loops;
    float atOneAndAHalf, atEnd;
  };
  // At 1.5 a restarted loop is half way up again and a yoyo half way down, both 5; an incremental
  // loop starts from 10 and is at 15. A yoyo ends at 0 after an even number of loops and at 10
  // after an odd one.
  for (auto [type, loops, atOneAndAHalf, atEnd] : {
           Case{LoopType::Restart, 2, 5, 10},
           {LoopType::Yoyo, 2, 5, 0},
           {LoopType::Yoyo, 3, 5, 10},
           {LoopType::Incremental, 3, 15, 30},
       }) {
    Frames frames;
    Dial dial;
    dial.To(10, 1.0f).SetEase(Ease::Linear).SetLoops(loops, type);
    frames.Run(1.5);
    EXPECT_NEAR(dial.value, atOneAndAHalf, 1e-3f) << static_cast<int>(type) << " x" << loops;
    // As many more seconds as there are loops, which carries the tween past its end whatever the
    // case.
    frames.Run(loops);
    EXPECT_NEAR(dial.value, atEnd, 1e-3f) << static_cast<int>(type) << " x" << loops;
    EXPECT_EQ(tween::Manager::Current().Count(), 0u);
  }
}

TEST(Tween, EndlessLoopsRunUntilKilled) {
  Frames frames;
  Dial dial;
  // A loop count of -1 has no end; after 60 seconds the tween is still active.
  auto& t = dial.To(1, 0.5f).SetLoops(-1, LoopType::Yoyo);
  Ref<tween::Tween> ref(t);
  frames.Run(60);
  EXPECT_TRUE(ref && ref->IsActive());
  EXPECT_EQ(tween::KillTweensOf(dial), 1);
  frames.Step();
  EXPECT_FALSE(ref) << "a killed tween is gone after the next tick";
}

TEST(Tween, KillTweensOfStopsWithoutCompletingUnlessAsked) {
  Frames frames;
  Dial a, b, other;
  int completions = 0;
  a.To(10, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
  // Still in its delay when the kill comes, yet counted and killed with the running one.
  a.To(10, 1.0f).SetDelay(5);
  b.To(10, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
  other.To(10, 1.0f);
  frames.Run(0.5);
  EXPECT_EQ(tween::CountTweensOf(a), 2);
  EXPECT_EQ(tween::KillTweensOf(a), 2);
  // With true the tween jumps to its end value and runs its completion, so the one completion
  // counted below is b's.
  EXPECT_EQ(tween::KillTweensOf(b, true), 1);
  EXPECT_NEAR(a.value, 5, 1e-3f) << "left where it was";
  EXPECT_FLOAT_EQ(b.value, 10) << "completed: the end value";
  EXPECT_EQ(completions, 1);
  frames.Run(1);
  EXPECT_NEAR(a.value, 5, 1e-3f);
  EXPECT_FLOAT_EQ(other.value, 10);
  EXPECT_EQ(tween::KillTweensOf(a), 0);
}

TEST(Tween, StopsWhenItsTargetNodeIsDestroyed) {
  Frames frames;
  Node& node = frames.root().AddChild("mover");
  bool completed = false;
  tween::MoveLocal(node, {100, 0, 0}, 1.0f).OnComplete(Callback::Free([&] { completed = true; }));
  frames.Run(0.5);
  node.Destroy();
  frames.Run(1);
  EXPECT_FALSE(completed);
  EXPECT_EQ(tween::Manager::Current().Count(), 0u);
}

TEST(Tween, TargetDestroyedFromItsOwnCompletion) {
  Frames frames;
  auto dial = std::make_unique<Dial>();
  std::vector<std::string> seen;
  // Destroys the target while its own tween is still inside the completion call; the tween must
  // not use it afterwards.
  auto& t = dial->To(1, 0.2f).OnComplete(Callback::Free([&] {
    seen.push_back("complete");
    dial.reset();
  }));
  t.OnUpdate(Callback::Free([&] { seen.push_back("update"); }));
  // A second tween of the same target, started later, must not touch the dead target.
  auto& later = dial->To(5, 1.0f);
  Ref<tween::Tween> laterRef(later);
  frames.Run(0.5);
  EXPECT_EQ(dial, nullptr);
  // No update may follow the completion, since the target is gone by then.
  EXPECT_EQ(seen.back(), "complete");
  EXPECT_FALSE(laterRef);
}

TEST(Tween, NodeTransformsPunchAndShakeComeBackToTheStart) {
  Frames frames;
  Node& node = frames.root().AddChild("n");
  node.SetLocalPosition({1, 2, 0});
  tween::ShakePosition(node, 0.5f, {3, 3, 0});
  frames.Run(0.2);
  EXPECT_NE(node.localPosition(), glm::vec3(1, 2, 0));
  // The offset may reach 3 on both axes at once, a length of about 4.24, hence the bound of 4.5.
  EXPECT_LE(glm::length(node.localPosition() - glm::vec3(1, 2, 0)), 3 * 1.5f);
  frames.Run(0.4);
  // Compared exactly: the shake has to put back the start value itself, not come close to it.
  EXPECT_EQ(node.localPosition(), glm::vec3(1, 2, 0));

  tween::PunchRotation(node, {0, 0, 30}, 0.5f, 6, 0.5f);
  float widest = 0, lowest = 0;
  // Thirty frames are the whole half second of the punch, so the node is at rest when the loop
  // ends.
  for (int i = 0; i < 30; ++i) {
    frames.Step();
    widest = std::max(widest, node.localEulerAngles().z);
    lowest = std::min(lowest, node.localEulerAngles().z);
  }
  EXPECT_GT(widest, 15);
  EXPECT_LE(widest, 30);
  EXPECT_LT(lowest, 0) << "swings past the start";
  EXPECT_GT(lowest, -15) << "elasticity 0.5 halves the swing back";
  EXPECT_FLOAT_EQ(node.localEulerAngles().z, 0);

  tween::Scale(node, 2.0f, 0.5f).SetEase(Ease::OutBack);
  tween::MoveAnchored(node, {10, 20}, 0.5f);
  frames.Run(0.6);
  // OutBack goes past 2 on the way, but the finished tween has to land on exactly 2.
  EXPECT_EQ(node.localScale(), glm::vec3(2));
  EXPECT_EQ(node.rect().anchoredPosition, glm::vec2(10, 20));
}

// Something with a colour, like an image or a label, and something with an alpha of its own.
struct Swatch : engine::Object {
  // Fading changes only the alpha of this, through the same getter and setter as a colour tween.
  glm::vec4 colour{1, 1, 1, 1};
  glm::vec4 color() const { return colour; }
  void SetColor(glm::vec4 c) { colour = c; }
};
// Has no colour at all, so Fade must work through alpha() and SetAlpha() here.
struct Group : engine::Object {
  float value = 1;
  float alpha() const { return value; }
  void SetAlpha(float a) { value = a; }
};

// Just the getter and setter that the OrthographicSize tween works through, with no camera needed.
struct Lens : engine::Object {
  float size = 8;
  float orthographicSize() const { return size; }
  void SetOrthographicSize(float s) { size = s; }
};

TEST(Tween, ColoursFadesCountersAndZooms) {
  Frames frames;
  Lens lens;
  tween::OrthographicSize(lens, 6.0f, 0.5f).SetEase(Ease::InOutQuad);
  Swatch swatch, faded;
  Group group;
  Dial counterOwner;
  int coins = 100;
  tween::Color(swatch, {0, 0, 0, 1}, 0.5f);
  tween::Fade(faded, 0.0f, 0.5f).SetEase(Ease::Linear);
  tween::Fade(group, 0.0f, 0.5f);
  // An integer tween: half way from 100 to 250 is 175.
  tween::To<int>(counterOwner, [&] { return coins; }, [&](int v) { coins = v; }, 250, 0.5f).SetEase(Ease::Linear);
  frames.Run(0.25);
  EXPECT_NEAR(faded.colour.a, 0.5f, 1e-3f);
  EXPECT_EQ(glm::vec3(faded.colour), glm::vec3(1)) << "a fade leaves the colour";
  EXPECT_EQ(coins, 175);
  // InOutQuad is at one half in the middle, so the size is half way from 8 to 6.
  EXPECT_NEAR(lens.size, 7, 0.01f);
  frames.Run(0.3);
  EXPECT_EQ(swatch.colour, glm::vec4(0, 0, 0, 1));
  EXPECT_FLOAT_EQ(group.value, 0);
  EXPECT_EQ(coins, 250);
}

TEST(Tween, TimeScaleAndUnscaledTime) {
  Frames frames;
  Dial scaled, unscaled;
  scaled.To(1, 1.0f);
  unscaled.To(1, 1.0f).SetIgnoreTimeScale();
  // Stops scaled time altogether; only the tween that ignores the scale moves.
  frames.runtime().SetTimeScale(0);
  frames.Run(1.2);
  EXPECT_FLOAT_EQ(scaled.value, 0);
  EXPECT_FLOAT_EQ(unscaled.value, 1);
}

TEST(Tween, PauseHoldsAndPlayGoesOn) {
  Frames frames;
  Dial dial;
  auto& t = dial.To(1, 1.0f).SetEase(Ease::Linear);
  frames.Run(0.5);
  t.Pause();
  // Longer than the half second left, so a pause that didn't hold would show as a finished tween.
  frames.Run(2);
  EXPECT_NEAR(dial.value, 0.5f, 1e-3f);
  t.Play();
  frames.Run(0.5);
  EXPECT_FLOAT_EQ(dial.value, 1);
}

// Awaits two tweens in turn, one that completes and one that can only be killed, and notes each
// step it reaches.
class Fader : public engine::Component {
 public:
  Dial dial;
  std::vector<std::string> steps;
  Routine Show() {
    steps.push_back("begin");
    co_await dial.To(1, 0.5f);
    steps.push_back("faded at " + std::to_string(dial.value));
    auto& endless = dial.To(0, 0.5f).SetLoops(-1);
    // Has to be scheduled before the await below: the endless tween never completes, so this kill
    // is what resumes the routine.
    Invoke(1.0f, engine::Bind(this, &Fader::StopFading));
    co_await endless;
    steps.push_back("stopped");
  }
  void StopFading() { tween::KillTweensOf(dial); }
};

TEST(Tween, AwaitedInARoutineUntilCompletedOrKilled) {
  Frames frames;
  auto fader = frames.root().AddChild("fader").Add<Fader>();
  frames.Step();
  // Show runs at once as far as its first co_await, so the first step is there before any frame
  // passes.
  fader->StartRoutine(fader->Show());
  EXPECT_EQ(fader->steps, (std::vector<std::string>{"begin"}));
  frames.Run(0.45);
  EXPECT_EQ(fader->steps.size(), 1u);
  frames.Run(0.1);
  EXPECT_EQ(fader->steps.back(), "faded at 1.000000");
  // StopFading comes one second after the first fade ended, and this run reaches past it.
  frames.Run(1.1);
  EXPECT_EQ(fader->steps.back(), "stopped");
}

TEST(Tween, AnExceptionInASetterEndsThatTweenAlone) {
  Frames frames;
  Dial dial, other;
  tween::To<float>(dial, [] { return 0.0f; }, [](float) { throw std::runtime_error("bad setter"); }, 1, 1);
  other.To(1, 0.5f);
  // In place before the frames run, so that it catches the error the setter causes.
  vorlane::test::LogCapture log;
  frames.Run(1);
  // One error over a second of frames: the tween is dropped at its first failure and doesn't throw
  // again on every frame.
  EXPECT_EQ(log.errors().size(), 1u);
  EXPECT_FLOAT_EQ(other.value, 1);
}

}  // namespace
