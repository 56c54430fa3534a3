/*
 * Runs the timer view against a clock the tests move by hand and against prepared server replies.
 * TimerWorld registers the texts and the popup, builds the view and lets one frame pass. A test
 * then sets the time with At, puts the number of rewards already taken into `story`, and calls
 * OnStartView, after which the labels can be read. Replies to a claim arrive later, so the tests
 * wait with Until or Settle before they read the balance or count requests. The last test adds
 * live characters and compares their mounts across openings.
 */
#include <map>

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/scene/Runtime.h"
#include "engine/text/Label.h"
#include "game/lobby/LobbyWorld.h"
#include "game/lobby/mail/ViewTimer.h"
#include "game/script/mounts/ScriptModelMount.h"
#include "support/LogGuard.h"

namespace {

using engine::Json;
using engine::Node;
using engine::Ref;
using Vorlane::ViewTimer;
using vorlane::test::LobbyWorld;

// The timer view with its labels and bars, the texts of its alerts, and the prime-currency popup.
struct TimerWorld : LobbyWorld {
  TimerWorld() {
    for (auto [id, text] : std::initializer_list<std::pair<const char*, const char*>>{{"4026", "Nothing yet."},
                                                                                      {"4025", "Got {0} {1}."},
                                                                                      {"2003", "stars"},
                                                                                      {"6537", "Ads used up."},
                                                                                      {"6094", "Ad ended early."},
                                                                                      {"9001", "Refused."}})
      AddText(id, text);
    engine::ui::Popups::Register(std::string(Vorlane::popup_key::kPrimeCurrencyGet),
                                 [](Node& parent) { return Ref<Node>(parent.AddChild("popup")); });
    Node& root = frames.root().AddChild("ViewTimer");
    view = root.Add<ViewTimer>();
    auto label = [&root](const char* name) { return root.AddChild(name).Add<engine::text::Label>(); };
    view->textNextTime = label("textNextTime");
    view->textAvailableRewardCount = label("textAvailableRewardCount");
    view->textTimerRewardCounter = label("textTimerRewardCounter");
    view->textAdRewardCounter = label("textAdRewardCounter");
    view->infoNewStart = Ref<Node>(root.AddChild("infoNewStart"));
    view->timerProgressor = root.AddChild("timerProgressor").Add<engine::ui::ProgressBar>();
    // The frame runs after the labels and bars are wired, so whatever the view does in its first
    // frame finds them set.
    frames.Step();
  }
  // Moves the device's clock on to the next time of day hh:mm:ss.
  void At(int hour, int minute, int second) {
    auto now = engine::Runtime::Current().clock().LocalNow();
    auto target = now.Date().AddSeconds(hour * 3600 + minute * 60 + second);
    // The clock is never turned back: asking for 07:59:59 at 23:30 lands on the next morning, and
    // asking for the present time moves nothing.
    if (target < now) target = target.AddDays(1);
    frames.clock().Advance(static_cast<double>(target.Seconds() - now.Seconds()));
  }
  Ref<ViewTimer> view;
};

// The first reward falls due at eight and another every two hours, so 17:59:59, nine full hours
// in, gives 1 + 9 / 2 = 5 in whole numbers. From 18:00 all six are due and the label names the
// next start instead of counting down.
TEST(ViewTimer, TheDayHasSixRewardsTwoHoursApartFromEight) {
  TimerWorld world;
  struct Case {
    int h, m, s, due;
    const char* shown;
    bool newStart;
  };
  // The times ascend through one day and the last wraps past midnight. Keep 07:59:59 last, since
  // the checks after the loop read the view as that case left it.
  for (auto c : {Case{8, 0, 0, 1, "02:00:00", false},
                 {9, 59, 59, 1, "00:00:01", false},
                 {10, 0, 0, 2, "02:00:00", false},
                 {17, 59, 59, 5, "00:00:01", false},
                 {18, 0, 0, 6, "8:00 AM", true},
                 {23, 30, 0, 6, "8:00 AM", true},
                 {7, 59, 59, 6, "8:00 AM", true}}) {
    world.At(c.h, c.m, c.s);
    world.view->OnStartView();
    EXPECT_EQ(world.view->currentTimerRewardCount, c.due) << c.h << ":" << c.m;
    EXPECT_EQ(world.view->textNextTime->text(), c.shown) << c.h << ":" << c.m;
    EXPECT_EQ(world.view->infoNewStart->activeSelf(), c.newStart) << c.h << ":" << c.m;
    EXPECT_EQ(world.view->textTimerRewardCounter->text(), std::to_string(c.due) + "/6");
  }
  // Before eight the window is yesterday's, which began at eight the day before.
  EXPECT_EQ(world.view->startTime.Hour(), 8);
  EXPECT_EQ(world.view->startTime.DayNumber() + 1, world.view->currentTime.DayNumber());
}

TEST(ViewTimer, ClaimingTakesWhatIsDueAndNothingTwice) {
  TimerWorld world;
  world.On("requestTimerReward", [](const Json& body, httplib::Response& out) {
    // The reply is worked out from the count the client sent, so a request for 3 gives a balance
    // of 115 and a wrong count misses it.
    int count = body.value("request_count", 0);
    LobbyWorld::Reply(out, {{"result", 1}, {"prime_currency", 100 + 5 * count}, {"getPrime", 5 * count}});
  });
  world.At(14, 30, 0);  // four due; the fixture has taken three
  // By 14:30 the slots of 8, 10, 12 and 14 have opened. One taken leaves three to claim, worth 15
  // at five each.
  world.story->timerRewardCount = 1;
  world.view->OnStartView();
  EXPECT_EQ(world.view->textAvailableRewardCount->text(), "15");
  world.view->OnClickClaimTimerReward();
  ASSERT_TRUE(world.Until([&] { return world.user->primeCurrency == 115; }));
  EXPECT_EQ(world.Received("requestTimerReward").back().value("request_count", 0), 3);
  EXPECT_EQ(world.Received("requestTimerReward").back().value("project_id", 0), world.story->CurrentProjectID);
  EXPECT_EQ(world.story->timerRewardCount, 4);
  EXPECT_EQ(world.view->textAvailableRewardCount->text(), "0");
  EXPECT_TRUE(world.HasPopup(Vorlane::popup_key::kPrimeCurrencyGet));
  // With four due and four taken, the click is answered by a popup alone. Settle gives a stray
  // request time to arrive before the requests are counted.
  world.view->OnClickClaimTimerReward();
  world.Settle();
  EXPECT_EQ(world.Received("requestTimerReward").size(), 1u);
  EXPECT_EQ(world.Popups().back().second, "Nothing yet.");
  // A slot boundary passed while the view is open raises the due count on its own.
  world.At(16, 0, 0);
  // OnStartView is not called again, so the running frames have to notice the 16:00 slot. Five due
  // less four taken leaves one, worth 5.
  world.frames.Run(0.5);
  EXPECT_EQ(world.view->currentTimerRewardCount, 5);
  EXPECT_EQ(world.view->textAvailableRewardCount->text(), "5");
}

TEST(ViewTimer, AdRewardsCountUpToFive) {
  TimerWorld world;
  world.On("requestTimerAdReward", [](const Json&, httplib::Response& out) {
    LobbyWorld::Reply(out, {{"result", 1}, {"prime_currency", 42}, {"getPrime", 10}});
  });
  world.At(9, 0, 0);
  world.story->timerAdRewardCount = 2;
  world.view->OnStartView();
  EXPECT_EQ(world.view->textAdRewardCounter->text(), "2/5");
  world.view->OnCompleteAD(false);
  EXPECT_EQ(world.Popups().back().second, "Ad ended early.");
  world.view->OnCompleteAD(true);
  ASSERT_TRUE(world.Until([&] { return world.user->primeCurrency == 42; }));
  EXPECT_EQ(world.view->textAdRewardCounter->text(), "3/5");
  // Puts the count at its limit by hand, so the next click gets a popup and no request. The one
  // request counted below comes from the completed ad.
  world.story->timerAdRewardCount = 5;
  world.view->OnClickAdvertiseReward();
  EXPECT_EQ(world.Popups().back().second, "Ads used up.");
  world.Settle();
  EXPECT_EQ(world.Received("requestTimerAdReward").size(), 1u);
}

TEST(ViewTimer, ARefusedClaimChangesNothing) {
  TimerWorld world;
  world.On("requestTimerReward", [](const Json&, httplib::Response& out) {
    // The refusal still carries a balance of 999, so copying that field without looking at
    // `result` would break the check for 7.
    LobbyWorld::Reply(out, {{"result", 0}, {"messageID", "9001"}, {"message", "no"}, {"prime_currency", 999}});
  });
  world.At(12, 0, 0);
  world.story->timerRewardCount = 0;
  world.user->primeCurrency = 7;
  world.view->OnStartView();
  world.view->OnClickClaimTimerReward();
  // A refusal changes no value that could be waited for, so the wait is for the request to come in
  // and then for Settle.
  ASSERT_TRUE(world.Until([&] { return !world.Received("requestTimerReward").empty() && world.Settle(); }));
  EXPECT_EQ(world.user->primeCurrency, 7);
  EXPECT_EQ(world.story->timerRewardCount, 0);
  EXPECT_FALSE(world.HasPopup(Vorlane::popup_key::kPrimeCurrencyGet));
}

}  // namespace

namespace {

// One character a lobby costume; each opening shows one of them, whose model is asked for the first time
// it shows and kept.
TEST(ViewTimer, EachOpeningShowsOneCharacterWhoseModelIsAskedForOnce) {
  TimerWorld world;
  vorlane::test::LogCapture log;  // the fixture's models cannot be had here
  std::vector<Ref<Vorlane::TimerLiveCharacter>> characters;
  for (auto& [speaker, costume] : *world.story->DictLobbyCostume) {
    Node& holder = world.frames.root().AddChild("live2dIllust_" + speaker);
    auto character = holder.Add<Vorlane::TimerLiveCharacter>();
    character->speaker = speaker;
    holder.SetActive(false);
    characters.push_back(character);
    world.view->live2dIllusts.push_back(Ref<Node>(holder));
  }
  ASSERT_FALSE(characters.empty());
  std::map<std::string, const Vorlane::ScriptModelMount*> mounts;
  for (int opening = 0; opening < 8; ++opening) {
    world.view->OnStartView();
    world.frames.Step();
    int shown = 0;
    for (auto& character : characters) {
      if (!character->node().activeSelf()) continue;
      ++shown;
      ASSERT_TRUE(character->mount()) << character->speaker;
      // emplace keeps the first mount stored for a speaker and hands that entry back on later
      // openings, so the comparison fails if a character ever turns up with a different mount.
      auto [at, first] = mounts.emplace(character->speaker, character->mount());
      EXPECT_EQ(at->second, character->mount()) << "asked for once: " << character->speaker;
    }
    EXPECT_EQ(shown, 1) << "opening " << opening;
    world.view->OnHideView();
  }
  // The test does not assume which characters the eight openings pick; those that did not come up
  // must still be without a mount.
  for (auto& character : characters)
    if (!mounts.contains(character->speaker)) EXPECT_FALSE(character->mount()) << "never shown, never asked for";
  world.Settle();
}

}  // namespace
