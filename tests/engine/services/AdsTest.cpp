/*
 * Plays ads through LocalAds with simulated frames and compares the order of the callbacks an ad
 * sends. Start takes the service through consent, the consent form and initialization, which has
 * to happen before a load can succeed. Events turns each callback into a line of text. Some tests
 * install an AdPresenter, whose functions take the place of the user interface and let the test
 * decide when a card closes.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/services/Ads.h"
#include "support/Frames.h"

namespace {

using engine::Action;
using engine::Callback;
using engine::services::AdapterStatus;
using engine::services::AdHandlers;
using engine::services::AdKind;
using engine::services::AdPresenter;
using engine::services::LocalAds;
using vorlane::test::Frames;

// Records what an ad tells its owner, with the frame time.
struct Events {
  std::vector<std::string> seen;
  Frames* frames;
  // The callback holds this, so the Events object must stay where it is for as long as an ad may
  // still report.
  Callback Note(std::string what) {
    return Callback::Free([this, what] { seen.push_back(what); });
  }
  // Joins label and reason, giving lines such as "failed to load: no fill".
  Action<const std::string&> NoteError(std::string what) {
    return Action<const std::string&>::Free([this, what](const std::string& e) { seen.push_back(what + ": " + e); });
  }
  AdHandlers Handlers() {
    return {.loaded = Note("loaded"),
            .failedToLoad = NoteError("failed to load"),
            .opened = Note("opened"),
            .failedToShow = NoteError("failed to show"),
            .paid = Note("paid"),
            .rewardEarned = Note("reward"),
            .closed = Note("closed")};
  }
};

// Each step is started from the callback of the one before. The lambdas refer to locals of this
// function, so they have to finish within the frames run below. A failed ASSERT here leaves just
// this function or lambda, not the calling test.
void Start(Frames& frames, LocalAds& ads) {
  bool started = false;
  ads.UpdateConsent(Action<const std::string&>::Free([&](const std::string& error) {
    EXPECT_EQ(error, "");
    ads.LoadAndShowConsentFormIfRequired(Action<const std::string&>::Free([&](const std::string& error) {
      EXPECT_EQ(error, "");
      ASSERT_TRUE(ads.CanRequestAds());
      ads.Initialize(Action<const std::vector<AdapterStatus>&>::Free([&](const std::vector<AdapterStatus>& status) {
        ASSERT_EQ(status.size(), 1u);
        EXPECT_TRUE(status[0].ready);
        started = true;
      }));
    }));
  }));
  frames.Run(0.1);
  ASSERT_TRUE(started);
}

TEST(LocalAds, ARewardedAdWatchedToTheEndEarnsItsReward) {
  Frames frames;
  LocalAds ads({{"countdownSeconds", 3}});
  Start(frames, ads);
  Events events{{}, &frames};
  auto ad = ads.Load(AdKind::Rewarded, "unit-rewarded", events.Handlers());
  // Loading finishes in a later frame, so the ad cannot be shown straight after Load.
  EXPECT_FALSE(ad->CanShow());
  frames.Step();
  EXPECT_EQ(events.seen, std::vector<std::string>{"loaded"});
  ASSERT_TRUE(ad->CanShow());
  ad->Show();
  // 2.9 s is just short of the 3 s countdown; the further 0.2 s makes 3.1 s and lets the card
  // finish.
  frames.Run(2.9);
  EXPECT_EQ(events.seen, (std::vector<std::string>{"loaded", "opened"})) << "the card stays up for its countdown";
  frames.Run(0.2);
  EXPECT_EQ(events.seen, (std::vector<std::string>{"loaded", "opened", "paid", "reward", "closed"}));
  EXPECT_FALSE(ad->CanShow()) << "an ad is shown once";
  // Showing a used ad is reported through failedToShow instead of being dropped silently.
  ad->Show();
  frames.Step();
  EXPECT_EQ(events.seen.back(), "failed to show: the ad is not ready");
}

TEST(LocalAds, ThePresentersCardClosedEarlyGivesNoReward) {
  Frames frames;
  LocalAds ads({});
  Action<bool> close;
  float countdown = 0;
  AdPresenter presenter;
  presenter.showFullScreen =
      Action<AdKind, float, Action<bool>>::Free([&](AdKind kind, float seconds, Action<bool> closed) {
        EXPECT_EQ(kind, AdKind::Rewarded);
        countdown = seconds;
        // Kept beyond the call so the test can close the card later, in place of a user.
        close = closed;
      });
  ads.SetPresenter(presenter);
  Start(frames, ads);
  Events events{{}, &frames};
  auto ad = ads.Load(AdKind::Rewarded, "unit", events.Handlers());
  frames.Step();
  ad->Show();
  frames.Step();
  ASSERT_TRUE(close);
  // The settings name no countdown, so this is the default length.
  EXPECT_FLOAT_EQ(countdown, 5);
  // False means closed before the end: "closed" follows, without "paid" or "reward".
  close(false);
  close(true);  // a second close is ignored
  EXPECT_EQ(events.seen, (std::vector<std::string>{"loaded", "opened", "closed"}));
}

TEST(LocalAds, LoadsFailBeforeTheStartAndWithoutFill) {
  Frames frames;
  LocalAds ads({{"fill", false}});
  Events events{{}, &frames};
  // The returned ad is dropped at once, yet its failure is still expected through the handlers.
  ads.Load(AdKind::Interstitial, "unit", events.Handlers());
  frames.Step();
  Start(frames, ads);
  ads.Load(AdKind::Interstitial, "unit", events.Handlers());
  frames.Step();
  EXPECT_EQ(events.seen,
            (std::vector<std::string>{"failed to load: the ad service has not started", "failed to load: no fill"}));
}

TEST(LocalAds, ABannerShowsHidesAndGoesWithItsDestruction) {
  Frames frames;
  LocalAds ads({});
  std::vector<bool> banner;
  AdPresenter presenter;
  presenter.showBanner = Action<bool>::Free([&](bool shown) { banner.push_back(shown); });
  ads.SetPresenter(presenter);
  Start(frames, ads);
  Events events{{}, &frames};
  auto ad = ads.Load(AdKind::Banner, "unit-banner", events.Handlers());
  ad->Show();
  EXPECT_TRUE(banner.empty()) << "not before it has loaded";
  frames.Step();
  ad->Show();
  ad->Hide();
  ad->Show();
  ad->Destroy();
  ad->Show();
  // After loading, the calls give true, false, true; Destroy adds the last false by taking the
  // visible banner down, and the Show after it adds nothing.
  EXPECT_EQ(banner, (std::vector<bool>{true, false, true, false}));
  EXPECT_EQ(ad->AdapterName(), "LocalPlaceholder");
}

TEST(LocalAds, RequiredConsentWaitsForTheConsentCard) {
  Frames frames;
  LocalAds ads({{"consentRequired", true}});
  Callback give;
  AdPresenter presenter;
  // The form is finished when the done callback is called, so holding on to it keeps consent
  // pending.
  presenter.showConsentForm = Action<Callback>::Free([&](Callback done) { give = done; });
  ads.SetPresenter(presenter);
  std::string result = "not yet";
  ads.UpdateConsent(Action<const std::string&>::Free([&](const std::string&) {
    ads.LoadAndShowConsentFormIfRequired(Action<const std::string&>::Free([&](const std::string& e) { result = e; }));
  }));
  // The same 0.1 s is enough for the whole of Start, but here the form is still open.
  frames.Run(0.1);
  EXPECT_EQ(result, "not yet");
  EXPECT_FALSE(ads.CanRequestAds());
  ASSERT_TRUE(give);
  // The answer takes effect inside this call; the checks below run without another frame.
  give();
  EXPECT_EQ(result, "");
  EXPECT_TRUE(ads.CanRequestAds());
}

}  // namespace
