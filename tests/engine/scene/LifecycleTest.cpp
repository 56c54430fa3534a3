/*
 * Steps frames by hand and compares ordered logs to pin down when component callbacks fire and
 * when coroutines resume. Probe writes to a list shared by the tests, so each test using it clears
 * the list first. Sequencer logs into itself instead, which means its log can be read just while
 * its node lives. Both rely on destruction being put off to the end of a frame.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Runtime.h"
#include "support/Frames.h"
#include "support/LogGuard.h"

namespace {

using engine::Node;
using engine::Ref;
using engine::Routine;
using vorlane::test::Frames;

// Lives outside the components, so OnDestroy can still be recorded and read after its Probe is
// gone.
std::vector<std::string> calls;

class Probe : public engine::Component {
 public:
  std::string tag = "p";
  void Awake() override { calls.push_back(tag + ".Awake"); }
  void OnEnable() override { calls.push_back(tag + ".OnEnable"); }
  void Start() override { calls.push_back(tag + ".Start"); }
  void Update() override { calls.push_back(tag + ".Update"); }
  void OnDisable() override { calls.push_back(tag + ".OnDisable"); }
  void OnDestroy() override { calls.push_back(tag + ".OnDestroy"); }
};

TEST(Lifecycle, AwakeWaitsForTheWiredTreeThenRunsInOrder) {
  Frames frames;
  calls.clear();
  {
    // Closing this block is what releases Awake and OnEnable: both are expected right after the
    // brace, before a frame has run.
    engine::BuildScope scope;
    auto probe = frames.root().AddChild("a").Add<Probe>();
    probe->tag = "a";  // wired after Add, before Awake
    EXPECT_TRUE(calls.empty());
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  frames.Step();
  frames.Step();
  // The first step gives Start and Update, the second just another Update.
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}));
}

TEST(Lifecycle, DeactivationAndDestructionAtTheEndOfTheFrame) {
  Frames frames;
  calls.clear();
  Node& parent = frames.root().AddChild("parent");
  Node& child = parent.AddChild("child");
  auto probe = child.Add<Probe>();
  frames.Step();
  calls.clear();
  // Only the parent is switched, yet the child's component hears of it, and at once, with no step
  // between.
  parent.SetActive(false);
  EXPECT_EQ(calls, (std::vector<std::string>{"p.OnDisable"}));
  parent.SetActive(true);
  Ref<Node> ref(child);
  parent.Destroy();
  EXPECT_TRUE(ref) << "destruction waits for the end of the frame";
  frames.Step();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(probe);
  // The node still gets its Update in the frame that destroys it. Start is absent because being
  // enabled again does not repeat it.
  EXPECT_EQ(calls, (std::vector<std::string>{"p.OnDisable", "p.OnEnable", "p.Update", "p.OnDisable", "p.OnDestroy"}));
  EXPECT_THROW((void)probe->tag, engine::EmptyRefError);
}

class Sequencer : public engine::Component {
 public:
  std::vector<std::string> log;
  bool gate = false;
  Routine Inner() {
    log.push_back("inner");
    co_await engine::NextFrame();
    log.push_back("inner done");
  }
  Routine Run() {
    log.push_back("start");
    co_await engine::Seconds(0.5f);
    log.push_back("half a second");
    co_await Inner();
    log.push_back("after inner");
    // The condition reads a member through this, so the wait must not outlive the component.
    co_await engine::Until([this] { return gate; });
    log.push_back("gate");
  }
  Routine DestroysItself() {
    co_await engine::NextFrame();
    // Destroy just marks the node, so the body runs on to its next wait, from which it is not
    // resumed.
    node().Destroy();
    log.push_back("still running until it waits");
    co_await engine::NextFrame();
    log.push_back("never");
  }
};

TEST(Routines, WaitForTimeChildrenAndConditions) {
  Frames frames;
  auto seq = frames.root().AddChild("s").Add<Sequencer>();
  frames.Step();
  seq->StartRoutine(seq->Run());
  EXPECT_EQ(seq->log, (std::vector<std::string>{"start"}));
  frames.Run(0.45);
  EXPECT_EQ(seq->log.size(), 1u);
  // Frame lengths need not add up to exactly 0.5 s, so the loop counts the steps from 0.45 s on
  // and allows four.
  int more = 0;
  while (seq->log.size() == 1 && more < 10) {
    frames.Step();
    ++more;
  }
  EXPECT_LE(more, 4);
  // Awaiting a child routine runs it up to its first wait in the same frame, hence "inner" is
  // already there.
  EXPECT_EQ(seq->log, (std::vector<std::string>{"start", "half a second", "inner"}));
  frames.Step();
  EXPECT_EQ(seq->log.back(), "after inner");
  frames.Run(1);
  EXPECT_EQ(seq->log.back(), "after inner");
  seq->gate = true;
  frames.Step();
  EXPECT_EQ(seq->log.back(), "gate");
  EXPECT_EQ(frames.runtime().routines().Count(), 0u);
}

TEST(Routines, EndWithTheirOwnerEvenFromInside) {
  Frames frames;
  auto seq = frames.root().AddChild("s").Add<Sequencer>();
  frames.Step();
  seq->StartRoutine(seq->DestroysItself());
  // This one is still inside its half-second wait when the node goes, so the zero count below
  // covers a routine that did not cause the destruction.
  seq->StartRoutine(seq->Run());
  frames.Step();
  frames.Step();
  EXPECT_FALSE(seq);
  EXPECT_EQ(frames.runtime().routines().Count(), 0u);
}

TEST(Routines, DeactivationStopsThemAndAnExceptionEndsOnlyThatOne) {
  Frames frames;
  Node& node = frames.root().AddChild("s");
  auto seq = node.Add<Sequencer>();
  frames.Step();
  seq->StartRoutine(seq->Run());
  node.SetActive(false);
  EXPECT_EQ(frames.runtime().routines().Count(), 0u);
  node.SetActive(true);

  vorlane::test::LogCapture capture;
  int after = 0;
  seq->StartRoutine([]() -> Routine {
    co_await engine::NextFrame();
    throw std::runtime_error("boom");
  }());
  // The counter comes in as a parameter, which the coroutine frame copies. A capture would live in
  // the temporary lambda and dangle after the first wait.
  seq->StartRoutine([](int* n) -> Routine {
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    ++*n;
  }(&after));
  frames.Step();
  frames.Step();
  EXPECT_EQ(after, 1);
  ASSERT_EQ(capture.errors().size(), 1u);
  EXPECT_NE(capture.errors()[0].find("boom"), std::string::npos);
}

TEST(Actions, ReadAsUnsetOnceTheirOwnerIsGone) {
  Frames frames;
  Node& node = frames.root().AddChild("owner");
  auto seq = node.Add<Sequencer>();
  // Hides the file's list of the same name inside this test.
  int calls = 0;
  engine::Action<int> action(*seq, [&calls](int n) { calls += n; });
  action(2);
  node.Destroy();
  frames.Step();
  EXPECT_FALSE(action);
  // Calling the unset action does nothing: the total stays 2 instead of reaching 7.
  action(5);
  EXPECT_EQ(calls, 2);
}

}  // namespace
