/*
 * Drives the title's launch routine with hand-set flags in place of a real sign-in and server. The
 * fixture swaps the routine's steps for lambdas that read a flag or record the name of a call,
 * then starts the routine. Each test raises flags, lets frames pass and reads back the recorded
 * calls, the bar, the signals or the failure panel. The routine moves only while frames run, so a
 * flag has no visible effect until the next Run or Step.
 */
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/ui/Signals.h"
#include "engine/ui/Slider.h"
#include "game/core/views/ViewTitle.h"
#include "support/Frames.h"
#include "support/LogGuard.h"

namespace {

using Vorlane::ViewTitle;

// The flags the launch polls, the calls it makes in order, and the bar it moves.
struct FakeLaunch {
  bool signedIn = false, table = false, inService = false, refused = false, serverInfo = false, userData = false,
       detail = false, nameOpen = false, idle = false;
  std::vector<std::string> calls;

  void Install() {
    // The returned lambda keeps the bare pointer to the name, which is enough because each name is
    // a string literal.
    auto call = [this](const char* name) { return [this, name] { calls.push_back(name); }; };
    // The steps are reached through a static call, so the whole set is replaced for each test and
    // with it the pointers to an earlier fake.
    ViewTitle::steps() = {
        .clearDetailLoaded = call("clearDetail"),
        .signInDone = [this] { return signedIn; },
        .textTableHeld = [this] { return table; },
        .requestCentral = call("central"),
        .inService = [this] { return inService; },
        .centralRefused = [this] { return refused; },
        .serverInfoReceived = [this] { return serverInfo; },
        .requestTextTable = call("textTable"),
        .connectGameServer = call("login"),
        .userDataRead = [this] { return userData; },
        .setMainFont = call("fonts"),
        .requestStory = call("story"),
        .detailLoaded = [this] { return detail; },
        .nameEntryOpen = [this] { return nameOpen; },
        .serverIdle = [this] { return idle; },
    };
  }
};

class Launch : public ::testing::Test {
 protected:
  Launch() {
    fake.Install();
    engine::Node& node = frames.root().AddChild("ViewTitle");
    title = node.Add<ViewTitle>();
    engine::Node& barNode = node.AddChild("bar");
    bar = barNode.Add<engine::ui::ProgressBar>();
    // The bar is handed over before the routine starts, since the first test expects it to stand
    // at 0.2 after the first run.
    title->loadingProgressor = bar;
    listener = engine::ui::Signals::AddListener(engine::Action<const engine::ui::Signal&>::Free(
        [this](const engine::ui::Signal& s) { signals.push_back(s.category + "/" + s.name); }));
    frames.Step();
    title->StartRoutine(title->LaunchingApplication());
  }
  // The listener writes to this fixture's signals, so it goes in the destructor's body, before the
  // members are destroyed.
  ~Launch() override { engine::ui::Signals::RemoveListener(listener); }

  void Run(double seconds = 0.5) { frames.Run(seconds); }

  vorlane::test::Frames frames;
  vorlane::test::LogCapture log;
  FakeLaunch fake;
  engine::Ref<ViewTitle> title;
  engine::Ref<engine::ui::ProgressBar> bar;
  std::vector<std::string> signals;
  int listener = 0;
};

TEST_F(Launch, WaitsOnEachFlagInTurnAndEndsOnMoveMain) {
  using Calls = std::vector<std::string>;
  Run();
  EXPECT_EQ(fake.calls, Calls{"clearDetail"});
  EXPECT_NEAR(bar->value(), 0.2f, 1e-3);
  // The text table alone does not move it on before the sign-in.
  fake.table = true;
  Run();
  EXPECT_EQ(fake.calls, Calls{"clearDetail"});
  fake.signedIn = true;
  Run();
  EXPECT_EQ(fake.calls, (Calls{"clearDetail", "central"}));
  EXPECT_NEAR(bar->value(), 0.4f, 1e-3);
  // In service but with the old table: it waits for the new one before the login.
  fake.inService = true;
  Run();
  EXPECT_EQ(fake.calls.back(), "central");
  fake.serverInfo = true;
  Run();
  // The login follows with no "textTable" call between, because the fake has reported the table as
  // held since before the sign-in.
  EXPECT_EQ(fake.calls.back(), "login");
  EXPECT_NEAR(bar->value(), 0.7f, 1e-3);
  fake.userData = true;
  Run();
  EXPECT_EQ(fake.calls, (Calls{"clearDetail", "central", "login", "fonts", "story"}));
  EXPECT_NEAR(bar->value(), 0.9f, 1e-3);
  // The nickname popup holds the title until it closes.
  fake.nameOpen = true;
  fake.detail = true;
  Run();
  EXPECT_NEAR(bar->value(), 1.0f, 1e-3);
  EXPECT_TRUE(signals.empty());
  fake.nameOpen = false;
  // Two single frames instead of a Run: the signal has to come right after the popup closes, and
  // just once.
  frames.Step();
  frames.Step();
  EXPECT_EQ(signals, std::vector<std::string>{"OSTRA/moveMain"});
}

TEST_F(Launch, ALoginThatNeverAnswersShowsTheMessageAndTriesAgainOnTheButton) {
  engine::Node& panel = title->node().AddChild("failure");
  panel.SetActive(false);
  title->failurePanel = panel;
  fake.signedIn = fake.table = fake.inService = fake.serverInfo = true;
  Run();
  ASSERT_EQ(fake.calls.back(), "login");
  fake.idle = true;  // nothing on its way, and no user data
  // Half a second past the limit. The count of one below shows that the routine does not log in
  // again by itself.
  Run(ViewTitle::kGiveUpSeconds + 0.5);
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_EQ(std::count(fake.calls.begin(), fake.calls.end(), "login"), 1);
  title->OnClickRetry();
  // The server is no longer idle before the next frames run, so the second login counts as on its
  // way and the panel can stay closed.
  fake.idle = false;
  Run();
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_EQ(std::count(fake.calls.begin(), fake.calls.end(), "login"), 2);
  fake.userData = true;
  Run();
  EXPECT_EQ(fake.calls.back(), "story");
}

TEST_F(Launch, ACentralRefusalOffersToAskAgain) {
  engine::Node& panel = title->node().AddChild("failure");
  panel.SetActive(false);
  title->failurePanel = panel;
  fake.signedIn = fake.table = true;
  Run();
  // The idle flag stays down here, so it is the refusal that brings up the panel.
  fake.refused = true;
  Run();
  EXPECT_TRUE(panel.activeSelf());
  // Taken back before the retry, or the second request would meet the same refusal.
  fake.refused = false;
  title->OnClickRetry();
  Run();
  EXPECT_EQ(std::count(fake.calls.begin(), fake.calls.end(), "central"), 2);
}

}  // namespace
