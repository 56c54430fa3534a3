/*
 * Runs the ad manager on a headless ad service and checks login streaks, rewarded ads, banners,
 * interstitials and story events. The world swaps in analytics that write tokens to a vector and
 * collects the ids of alerts, so the tests read effects instead of screens. The manager does its
 * start-up work when frames run, which is why saved preferences are written before the first step
 * and why ad tests wait until an ad is reported ready. Banner requests and interstitial closes are
 * followed through captured log lines.
 */
#include <gtest/gtest.h>

#include "game/core/AdManager.h"
#include "game/core/CoreWorld.h"
#include "support/LogGuard.h"

namespace vorlane::test {
namespace {

using engine::Json;
using Vorlane::AdManager;

struct Recorder : engine::services::Analytics {
  std::vector<std::string>* events;
  explicit Recorder(std::vector<std::string>* e) : events(e) {}
  void TrackEvent(const std::string& token) override { events->push_back(token); }
};

// The ad manager on the headless ad stand-in, with analytics that the test reads.
struct AdWorld : CoreWorld {
  // The argument replaces the default settings as a whole: the banner test passes just fill and so
  // runs without countdownSeconds.
  explicit AdWorld(Json adSettings = {{"countdownSeconds", 0.5}}) : CoreWorld({{"ads", adSettings}}) {
    engine::services::Current().analytics = std::make_unique<Recorder>(&events);
    // Login tokens exist for days 1, 2, 3 and 7, so a streak that reaches day 4 is counted but
    // sends no event.
    Vorlane::PackageSettings::Current().eventTokens = {{"login_day_1", "lgn001"}, {"login_day_2", "lgn002"},
                                                       {"login_day_3", "lgn003"}, {"login_day_7", "lgn007"},
                                                       {"ending_2099", "end099"}, {"main_story_2064", "mst064"}};
    engine::BuildScope scope;
    ads = frames.root().AddChild("Ads").Add<AdManager>();
    ads->ShowSimpleAlertLocalizeAction =
        engine::Action<const std::string&, bool>::Free([this](const std::string& id, bool) { alerts.push_back(id); });
  }
  engine::Ref<AdManager> ads;
  std::vector<std::string> events;
  std::vector<std::string> alerts;
};

// A saved date of yesterday adds one: 2025-12-31 with count 6 gives 7 and sends lgn007. A gap, as
// from 2025-12-29, or a date that cannot be read starts again at 1. The same day changes nothing,
// and a date in the future, here 2026-01-05, is left alone together with its count.
TEST(AdManager, TheLoginStreakCountsConsecutiveDays) {
  struct Case {
    const char* saved;  // empty: none
    int count;
    std::vector<std::string> events;
    int newCount;
    const char* newDate;
  };
  // The manual clock shows 2026-01-01 09:00.
  for (auto& [saved, count, events, newCount, newDate] :
       {Case{"", 0, {"lgn001"}, 1, "2026-01-01 00:00:00"},
        Case{"2025-12-31 00:00:00", 6, {"lgn007"}, 7, "2026-01-01 00:00:00"},
        Case{"2025-12-31 00:00:00", 3, {}, 4, "2026-01-01 00:00:00"},
        Case{"2025-12-31 00:00:00", 1, {"lgn002"}, 2, "2026-01-01 00:00:00"},
        Case{"2025-12-29 00:00:00", 5, {"lgn001"}, 1, "2026-01-01 00:00:00"},
        Case{"2026-01-01 00:00:00", 4, {}, 4, "2026-01-01 00:00:00"},
        Case{"2026-01-05 00:00:00", 4, {}, 4, "2026-01-05 00:00:00"},
        Case{"Tuesday", 4, {"lgn001"}, 1, "2026-01-01 00:00:00"}}) {
    // Each case gets its own world, because the manager reads the saved date and count once it
    // starts. Both must be written before the first frame.
    AdWorld world;
    auto& prefs = world.store.preferences();
    // The case without a date leaves the key unset rather than storing an empty text.
    if (*saved) prefs.SetString(AdManager::LAST_LOGIN_DATE_KEY, saved);
    prefs.SetInt(AdManager::CONSECUTIVE_DAYS_KEY, count);
    LogCapture log;
    world.frames.Step();  // the manager starts and counts the day
    EXPECT_EQ(world.events, events) << saved << " " << count;
    EXPECT_EQ(prefs.GetInt(AdManager::CONSECUTIVE_DAYS_KEY), newCount) << saved << " " << count;
    EXPECT_EQ(prefs.GetString(AdManager::LAST_LOGIN_DATE_KEY), newDate) << saved;
  }
  // A second start the same day sends nothing.
  AdWorld world;
  world.frames.Step();
  world.ads->CheckLogin();
  EXPECT_EQ(world.events, std::vector<std::string>{"lgn001"});
}

TEST(AdManager, ARewardedAdPaysOnlyWhenWatchedToTheEnd) {
  AdWorld world;
  LogCapture log;
  std::vector<bool> states;
  world.ads->OnRewardAdStateChangedAction = engine::Action<bool>::Free([&](bool open) { states.push_back(open); });
  // Before the service has started there is nothing to show: a reload and the alert, no callback.
  int calls = 0;
  world.ads->ShowRewardAdWithCallback(engine::Action<bool>::Free([&](bool) { ++calls; }));
  EXPECT_EQ(world.alerts, std::vector<std::string>{"6093"});
  ASSERT_TRUE(world.Until([&] { return world.ads->HasRewardedAd() && world.ads->HasInterstitialAd(); }));
  // Checked after the wait, so a callback that arrived late from the refused request would be
  // caught as well.
  EXPECT_EQ(calls, 0);

  std::optional<bool> rewarded;
  world.ads->ShowRewardAdWithCallback(engine::Action<bool>::Free([&](bool earned) { rewarded = earned; }));
  ASSERT_TRUE(world.Until([&] { return rewarded.has_value(); }));
  EXPECT_TRUE(*rewarded);
  // One report for the opening and one for the closing. The list is not cleared, so the later size
  // of 2 proves that no ad opened for the user without ads.
  EXPECT_EQ(states, (std::vector<bool>{true, false}));
  ASSERT_TRUE(world.Until([&] { return world.ads->HasRewardedAd(); })) << "a fresh one is loaded after the close";

  // A user without ads is paid at once and sees nothing.
  world.user->hasNoAds = true;
  rewarded.reset();
  world.ads->ShowRewardAdWithCallback(engine::Action<bool>::Free([&](bool earned) { rewarded = earned; }));
  // No frame has run since the call, so the callback must have been made before it returned.
  EXPECT_EQ(rewarded, std::optional<bool>(true));
  EXPECT_EQ(states.size(), 2u);
}

TEST(AdManager, TheBannerFollowsTheSettingsAndRetriesOnce) {
  AdWorld world({{"fill", false}});
  LogCapture log;
  ASSERT_TRUE(world.Until([&] { return log.Contains("Google Admob Initialization complete."); }));
  // The count covers the whole capture and adds up over the shows: 0 while banners are off, 2
  // after the first show with its retry, 3 after the next.
  auto requests = [&] {
    return std::ranges::count_if(log.lines(), [](auto& l) { return l.find("### RequestBannerAdmob") != l.npos; });
  };
  world.ads->ShowBannerAd();
  world.frames.Run(0.2);
  EXPECT_EQ(requests(), 0) << "banners are off until the central server turns them on";

  Json settings = {{"banner_is_active", 1}};
  world.ads->SetServerAdInfo(&settings);
  world.ads->ShowBannerAd();
  world.frames.Run(0.3);
  EXPECT_EQ(requests(), 2) << "two failures in a row: one retry";
  world.ads->ShowBannerAd();
  world.frames.Run(0.3);
  EXPECT_EQ(requests(), 3) << "a later show tries once more, without a retry";
  EXPECT_FALSE(world.ads->IsBannerAdLoaded());
}

TEST(AdManager, AnInterstitialIsShownWhenReadyAndReplacedAfterItCloses) {
  AdWorld world;
  LogCapture log;
  world.ads->ShowInterstitialAd();
  EXPECT_FALSE(log.Contains("Interstitial HandleOnAdClosed")) << "nothing is shown before the service has started";
  ASSERT_TRUE(world.Until([&] { return world.ads->HasInterstitialAd(); }));
  world.ads->ShowInterstitialAd();
  // The close is awaited before readiness is asked again, since that check could otherwise be met
  // by the ad that was ready before the show.
  ASSERT_TRUE(world.Until([&] { return log.Contains("Interstitial HandleOnAdClosed"); }));
  ASSERT_TRUE(world.Until([&] { return world.ads->HasInterstitialAd(); })) << "a fresh one is loaded";
}

TEST(AdManager, StoryEventsOnlyForTheirEpisodes) {
  AdWorld world;
  world.frames.Step();
  // The first frame has already sent the token for login day 1; without clearing it the list would
  // not be empty below.
  world.events.clear();
  // Neither 2096 nor 2065 has a token in the settings above, whereas 2099 and 2064 do.
  world.ads->TrackEndingStoryEvent(2096);
  world.ads->TrackMainStoryEvent(2065);
  EXPECT_TRUE(world.events.empty());
  world.ads->TrackEndingStoryEvent(2099);
  world.ads->TrackMainStoryEvent(2064);
  EXPECT_EQ(world.events, (std::vector<std::string>{"end099", "mst064"}));
}

}  // namespace
}  // namespace vorlane::test
