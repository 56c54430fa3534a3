/*
 * Starts the ad service, keeps full-screen ads loaded ahead of use and sends analytics events.
 * Start sets off a chain of callbacks: consent update, consent form, service initialization, then
 * the first rewarded and interstitial loads a frame later. A full-screen ad waits in a loading
 * member until its loaded handler moves it to the member that the show methods use, and closing it
 * requests the next one. The banner has a single member and is requested on demand. The analytics
 * methods do not depend on the ads and meet in TrackingEvent.
 */
#include "game/core/AdManager.h"

#include <fmt/format.h>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Runtime.h"
#include "engine/services/Platform.h"
#include "game/core/JsonNodeDataExtractor.h"
#include "game/core/PackageSettings.h"
#include "game/core/Preferences.h"

namespace Vorlane {
namespace {

using engine::services::Ad;
using engine::services::AdHandlers;
using engine::services::AdKind;

// The episodes whose ends are counted: main story episodes, and endings (2095 to 2098 are not).
bool IsTrackedMainStory(int id) {
  for (int tracked : {2064, 2066, 2069, 2072, 2075, 2078, 2081, 2083})
    if (id == tracked) return true;
  return false;
}
bool IsTrackedEnding(int id) { return (id >= 2084 && id <= 2094) || (id >= 2099 && id <= 2108); }

}  // namespace

// Null both when no services are installed and when they carry no ad service. The pointer is
// looked up at each use instead of being kept in the component.
engine::services::AdService* AdManager::Service() {
  return engine::services::Installed() ? engine::services::Current().ads.get() : nullptr;
}

void AdManager::Awake() {
  // The first instance wins and survives scene loads; a later one removes its own object.
  if (Instance && Instance.Get() != this) {
    // Returning right after this leaves Instance, and the ids the first instance has read,
    // untouched.
    node().Destroy();
    return;
  }
  Instance = this;
  // The call is made just for a node directly under the scene root; a nested node is left as it
  // is.
  if (node().parent() == &engine::Runtime::Current().sceneRoot()) node().KeepAcrossScenes();
  const PackageSettings& package = PackageSettings::Current();
  // Copied in Awake because InitAdmob, reached later from Start, picks the active ids from these
  // fields.
  _admobRewardID_Anroid = package.rewardAdIdAndroid;
  _admobRewardID_iOS = package.rewardAdIdIOS;
  _admobBannerID_Anroid = package.bannerAdIdAndroid;
  _admobBannerID_iOS = package.bannerAdIdIOS;
  _admobInterstitialID_Anroid = package.interstitialAdIdAndroid;
  _admobInterstitialID_iOS = package.interstitialAdIdIOS;
}

void AdManager::Start() {
  // Should Start still run on a duplicate, this keeps it from asking for consent and checking the
  // login a second time.
  if (Instance.Get() != this) return;
  UpdateAdmobConsentRequest();
  InitFirebase();
  CheckLogin();
}

void AdManager::OnDestroy() {
  // A duplicate that is being destroyed must not reset the reference to the surviving instance.
  if (Instance.Get() != this) return;
  // The two loading members are included, so an ad still on its way is destroyed along with those
  // ready to show.
  for (auto* ad : {&_rewardedAd, &_interstitialAd, &_bannerView, &_loadingRewardedAd, &_loadingInterstitialAd})
    if (*ad) (*ad)->Destroy();
  Instance.Reset();
}

void AdManager::NextFrame(void (AdManager::*method)()) { Invoke(0, engine::Bind(this, method)); }

// ===== consent and start

void AdManager::UpdateAdmobConsentRequest() {
  engine::log::Info("### Admob UpdateAdmobConsentRequest Start");
  // With no service the chain ends here: nothing is initialized and no ad is requested.
  if (auto* service = Service()) service->UpdateConsent(engine::Bind(this, &AdManager::OnConsentInfoUpdated));
}

void AdManager::OnConsentInfoUpdated(const std::string& error) {
  engine::log::Info("### Admob OnConsentInfoUpdated");
  if (!error.empty()) {
    // Without up-to-date consent the ad service is not started.
    engine::log::Error("ad consent: {}", error);
    return;
  }
  Service()->LoadAndShowConsentFormIfRequired(engine::Bind(this, &AdManager::OnConsentFormDone));
}

void AdManager::OnConsentFormDone(const std::string& error) {
  engine::log::Info("### Admob LoadAndShowConsentFormIfRequired");
  // An error from the form is only logged. Unlike an error in the consent update, it does not stop
  // the initialization below.
  if (!error.empty()) engine::log::Error("ad consent form: {}", error);
  auto* service = Service();
  // The flags are handed over before InitAdmob starts the service, and are skipped when the
  // service may not request ads.
  if (service && service->CanRequestAds()) {
    // An exception skips the flags that remain but not the initialization that follows.
    try {
      service->SetNetworkConsent("network1", "do_not_sell", "true");
      service->SetNetworkConsent("network1", "is_child_directed", "false");
      service->SetNetworkConsent("network2", "user_consent", "true");
      service->SetNetworkConsent("network2", "age_restricted_user", "true");
      service->SetNetworkConsent("network2", "do_not_sell", "true");
      service->SetNetworkConsent("network3", "gdpr.consent", "true");
      service->SetNetworkConsent("network3", "privacy.consent", "true");
    } catch (const std::exception& failure) {
      engine::log::Warning("consent flags: {}", failure.what());
    }
  }
  InitAdmob();
  RequestAuthorizationTracking();
}

void AdManager::InitAdmob() {
  // The active ids must be set before Initialize, since its completion leads to the loads that use
  // them.
  _rewardAdID = _admobRewardID_Anroid;
  _bannerAdID = _admobBannerID_Anroid;
  _interstitialAdID = _admobInterstitialID_Anroid;
  if (auto* service = Service()) service->Initialize(engine::Bind(this, &AdManager::HandleInitCompleteAction));
}

void AdManager::HandleInitCompleteAction(const std::vector<engine::services::AdapterStatus>& status) {
  for (const auto& adapter : status)
    engine::log::Info("Adapter: {}{}", adapter.name, adapter.ready ? " is initialized." : " not ready.");
  engine::log::Info("Google Admob Initialization complete.");
  // The first loads are put off to the next frame instead of running inside the service's
  // completion callback. No banner is requested here; that waits for ShowBannerAd.
  Invoke(0, engine::Callback(*this, [this] {
           LoadRewardedAd();
           RequestInterstitialAd();
         }));
}

void AdManager::InitFirebase() {
  if (!engine::services::Installed() || !engine::services::Current().appServices) return;
  // The outcome is only logged, and nothing in the start sequence waits for it.
  engine::services::Current().appServices->CheckDependencies().Then([](engine::services::DependencyStatus status) {
    engine::log::Info("app services: {}",
                      status == engine::services::DependencyStatus::Available ? "available" : "missing dependencies");
  });
}

void AdManager::AuthorizationTrackingReceived(int status) { engine::log::Info("Tracking status received: {}", status); }

// ===== rewarded

void AdManager::LoadRewardedAd() {
  auto* service = Service();
  // Leaving before anything is changed keeps the current ad when there is no service.
  if (!service) return;
  if (_rewardedAd) _rewardedAd->Destroy();
  _rewardedAd.reset();
  // A load still under way is dropped too, so at most one rewarded ad is loading at a time.
  if (_loadingRewardedAd) _loadingRewardedAd->Destroy();
  // The handlers have to exist before Load returns the ad they belong to, so the loaded handler
  // finds its ad through this shared slot, filled after the call. It relies on being called after
  // that. The pointer is weak because a strong one, held by the ad's own handler, would keep the
  // ad alive in a cycle.
  auto slot = std::make_shared<std::weak_ptr<Ad>>();
  AdHandlers handlers;
  handlers.loaded = engine::Callback(*this, [this, slot] { HandleRewardedAdLoaded(*slot); });
  // A failed load is not repeated from here. The next attempt comes when ShowRewardAdWithCallback
  // finds no ad ready.
  handlers.failedToLoad = engine::Action<const std::string&>(*this, [](const std::string& error) {
    engine::log::Error("Rewarded ad failed to load an ad with error : {}", error);
  });
  handlers.paid = engine::Bind(this, &AdManager::HandleUserEarnedReward);
  // Earning the reward only sets the flag; the waiting callback gets the result after the ad has
  // closed.
  handlers.rewardEarned = engine::Callback(*this, [this] {
    engine::log::Info("##### Earned Rewarded AD!!!!");
    _isRewarded = true;
  });
  handlers.opened = engine::Bind(this, &AdManager::HandleRewardedAdOpening);
  handlers.failedToShow = engine::Bind(this, &AdManager::HandleRewardedAdFailedToShow);
  handlers.closed = engine::Bind(this, &AdManager::HandleRewardedAdClosed);
  _loadingRewardedAd = service->Load(AdKind::Rewarded, _rewardAdID, std::move(handlers));
  *slot = _loadingRewardedAd;
}

void AdManager::HandleRewardedAdLoaded(std::weak_ptr<Ad> loaded) {
  auto ad = loaded.lock();
  // Drops a late answer from a replaced ad. If ad A is loading and a second call starts B, A's
  // handler finds either an expired pointer or one that differs from B, and B stays the one
  // awaited.
  if (!ad || ad != _loadingRewardedAd) return;
  engine::log::Info("Rewarded ad loaded with response : {}", ad->ResponseInfo());
  // The move also empties the loading member; otherwise the next load would destroy this ad
  // through both members.
  _rewardedAd = std::move(_loadingRewardedAd);
  engine::log::Info("Mediation Info = {}", _rewardedAd->AdapterName());
}

void AdManager::ShowRewardAdWithCallback(engine::Action<bool> callback) {
  // The callback replaces the one of an earlier request, and the flag is cleared so that a reward
  // from the previous ad cannot count for this one.
  OnCompleteRewardAD = std::move(callback);
  _isRewarded = false;
  // The function is tested first because calling an empty std::function throws. A user without ads
  // gets true at once, and OnRewardAdStateChangedAction is not invoked.
  if (GetUserHasNoAdsFunc && GetUserHasNoAdsFunc()) {
    OnCompleteRewardAD(true);
    return;
  }
  // Holding an ad is not enough, as a loaded ad may no longer be showable; it is then replaced by
  // the load below.
  if (_rewardedAd && _rewardedAd->CanShow()) {
    _rewardedAd->Show();
    return;
  }
  LoadRewardedAd();
  ShowSimpleAlertLocalizeAction("6093", false);
}

void AdManager::HandleUserEarnedReward() {
  engine::log::Info("HandleUserEarnedReward event received");
  _isRewarded = true;
}

void AdManager::HandleRewardedAdOpening() {
  engine::log::Info("Rewarded ad full screen content opened.");
  OnRewardAdStateChangedAction(true);
}

void AdManager::HandleRewardedAdFailedToShow(const std::string& error) {
  engine::log::Error("Rewarded ad failed to open full screen content with error : {}", error);
  OnRewardAdStateChangedAction(false);
  LoadRewardedAd();
}

void AdManager::HandleRewardedAdClosed() {
  engine::log::Info("OnAdFullScreenContentClosed event received");
  // LoadRewardedAd destroys the ad that has just closed, so this waits for the next frame instead
  // of running inside that ad's own handler.
  Invoke(0, engine::Callback(*this, [this] {
           LoadRewardedAd();
           OnRewardAdStateChangedAction(false);
           // The flag is read when this runs, not when the ad closed, so a reward reported in
           // between still counts. The callback comes after the state change, when the game scene
           // has already been told that the ad is over.
           OnCompleteRewardAD(_isRewarded);
         }));
}

// ===== interstitial

void AdManager::RequestInterstitialAd() {
  auto* service = Service();
  if (!service) return;
  if (_interstitialAd) _interstitialAd->Destroy();
  _interstitialAd.reset();
  if (_loadingInterstitialAd) _loadingInterstitialAd->Destroy();
  // The same slot as in LoadRewardedAd: it lets the loaded handler recognise its own ad without
  // owning it.
  auto slot = std::make_shared<std::weak_ptr<Ad>>();
  AdHandlers handlers;
  handlers.loaded = engine::Callback(*this, [this, slot] { RegisterInterstitialAd(*slot); });
  handlers.failedToLoad = engine::Action<const std::string&>(*this, [](const std::string& error) {
    engine::log::Error("interstitial ad failed to load an ad with error : {}", error);
  });
  handlers.closed = engine::Callback(*this, [this] {
    engine::log::Info("Interstitial HandleOnAdClosed");
    // Deferred because the request destroys the closed ad, whose handler is still running at this
    // point.
    NextFrame(&AdManager::RequestInterstitialAd);
  });
  handlers.failedToShow = engine::Action<const std::string&>(*this, [this](const std::string& error) {
    engine::log::Error("Interstitial ad failed to open full screen content with error : {}", error);
    RequestInterstitialAd();
  });
  _loadingInterstitialAd = service->Load(AdKind::Interstitial, _interstitialAdID, std::move(handlers));
  *slot = _loadingInterstitialAd;
}

void AdManager::RegisterInterstitialAd(std::weak_ptr<Ad> loaded) {
  auto ad = loaded.lock();
  // An answer from a replaced request is ignored, so it cannot displace the ad now loading.
  if (!ad || ad != _loadingInterstitialAd) return;
  engine::log::Info("Interstitial ad loaded with response : {}", ad->ResponseInfo());
  _interstitialAd = std::move(_loadingInterstitialAd);
}

void AdManager::ShowInterstitialAd() {
  engine::log::Info("## ShowInGameInterstitial Called");
  // With no ad ready this call shows nothing: it starts a request, and the loaded ad waits for the
  // next call.
  if (_interstitialAd && _interstitialAd->CanShow())
    _interstitialAd->Show();
  else
    RequestInterstitialAd();
}

// ===== banner

void AdManager::ShowBannerAd() {
  engine::log::Info("### ShowBottomBanner Start");
  // Off by default, so no banner is requested until SetServerAdInfo has turned the setting on.
  if (!_useBannerAD) return;
  // Having a view is not enough. HideBannerAd clears the loaded flag but keeps the view, so
  // showing after hiding requests a new banner instead of bringing back the old one.
  if (!_bannerView || !_isBannerAdLoaded) {
    RequestBannerAd();
    return;
  }
  engine::log::Info("### The Banner already loaded");
  _bannerFailedCount = 0;
  _bannerView->Show();
}

void AdManager::RequestBannerAd() {
  if (!_useBannerAD) return;
  auto* service = Service();
  if (!service) return;
  engine::log::Info("### RequestBannerAdmob : {}", _bannerAdID);
  // The banner has no separate loading member: the new view takes the place of the old one while
  // it is still loading, and _isBannerAdLoaded tells the two stages apart.
  if (_bannerView) _bannerView->Destroy();
  AdHandlers handlers;
  handlers.loaded = engine::Bind(this, &AdManager::HandleBannerAdLoaded);
  handlers.failedToLoad = engine::Bind(this, &AdManager::HandleBannerAdLoadFailed);
  _bannerView = service->Load(AdKind::Banner, _bannerAdID, std::move(handlers));
}

void AdManager::HandleBannerAdLoaded() {
  _bannerFailedCount = 0;
  _isBannerAdLoaded = true;
  // Created at the bottom of the screen, a banner is seen as soon as it has loaded.
  if (_bannerView) _bannerView->Show();
}

void AdManager::HandleBannerAdLoadFailed(const std::string& error) {
  engine::log::Error("Banner view failed to load an ad with error : {}", error);
  // Cleared before the retry so that ShowBannerAd requests a new banner. A first failure raises
  // the count from 0 to 1 and retries; a second raises it to 2 and stops.
  _isBannerAdLoaded = false;
  // One immediate retry after the first failure since the last load, hide or shown banner.
  if (++_bannerFailedCount == 1) ShowBannerAd();
}

void AdManager::HideBannerAd() {
  // Cleared ahead of the view test, so the flag is off even when there is nothing to hide.
  _isBannerAdLoaded = false;
  if (!_bannerView) return;
  // If Hide throws, the failure count keeps its value and the error goes no further than the log.
  try {
    _bannerView->Hide();
    _bannerFailedCount = 0;
  } catch (const std::exception& failure) {
    engine::log::Warning("Hide Banner Error : {}", failure.what());
  }
}

// ===== ad settings

void AdManager::SetServerAdInfo(const engine::Json* node) {
  // A missing node leaves the settings as they were, whether defaults or values from an earlier
  // reply.
  if (!node) {
    engine::log::Error("광고 데이터 없음!!");
    return;
  }
  const engine::Json& j = *node;
  // A flag the server leaves out is off; only a flag that is there is read (and complained of).
  auto flag = [&j](std::string_view key) { return j.contains(key) && JsonNodeDataExtractor::GetJsonNodeBool(j, key); };
  _useLoadingAD = flag("loading_is_active");
  // Turning this off blocks later requests and shows, but does not hide a banner already on
  // screen.
  _useBannerAD = flag("banner_is_active");
  _usePlayAD = flag("play_is_active");
  _useSelectionAD = flag("selection_is_active");
  UseDoubleRewardAD = flag("reward_is_active");
  // The numbers, unlike the flags, are read without testing for the key; a missing one is left to
  // GetJsonNodeInt.
  _shareLoadingInterstitial = JsonNodeDataExtractor::GetJsonNodeInt(j, "loading_interstitial");
  _shareLoadingRewarded = JsonNodeDataExtractor::GetJsonNodeInt(j, "loading_rewarded");
  _sharePlayInterstitial = JsonNodeDataExtractor::GetJsonNodeInt(j, "play_interstitial");
  _sharePlayRewarded = JsonNodeDataExtractor::GetJsonNodeInt(j, "play_rewarded");
  _lineOfPlayAD = JsonNodeDataExtractor::GetJsonNodeInt(j, "play_line");
  _ratePlayAD = JsonNodeDataExtractor::GetJsonNodeInt(j, "play_percent");
  _shareSelectionInterstitial = JsonNodeDataExtractor::GetJsonNodeInt(j, "selection_interstitial");
  _shareSelectionRewarded = JsonNodeDataExtractor::GetJsonNodeInt(j, "selection_rewarded");
  _shareDoubleInterstitial = JsonNodeDataExtractor::GetJsonNodeInt(j, "reward_interstitial");
  _shareDoubleRewarded = JsonNodeDataExtractor::GetJsonNodeInt(j, "reward_rewarded");
}

// ===== analytics

void AdManager::TrackingEvent(const std::string& token) {
  if (token.empty()) {
    engine::log::Warning("an analytics event without a token is not sent");
    return;
  }
  // Without an analytics service the event is dropped silently.
  if (engine::services::Installed() && engine::services::Current().analytics)
    engine::services::Current().analytics->TrackEvent(token);
}

void AdManager::TrackMainStoryEvent(int episodeId) {
  // Callers may pass any episode id: 2064 looks up the token for "main_story_2064", while 2065
  // sends nothing.
  if (IsTrackedMainStory(episodeId))
    TrackingEvent(PackageSettings::EventToken(fmt::format("main_story_{}", episodeId)));
}

void AdManager::TrackEndingStoryEvent(int episodeId) {
  if (IsTrackedEnding(episodeId)) TrackingEvent(PackageSettings::EventToken(fmt::format("ending_{}", episodeId)));
}

void AdManager::TrackRewardAD() { TrackingEvent(PackageSettings::EventToken("reward_ad")); }

void AdManager::TrackInterstitialAD() { TrackingEvent(PackageSettings::EventToken("interstitial_ad")); }

void AdManager::CheckLogin() {
  auto* prefs = Preferences();
  // Without preferences there is no streak to compare with, so no login event is sent either.
  if (!prefs) return;
  std::string saved = prefs->GetString(LAST_LOGIN_DATE_KEY, "");
  int count = static_cast<int>(prefs->GetInt(CONSECUTIVE_DAYS_KEY, 0));
  // The streak counts local calendar dates, not spans of 24 hours: a login at 23:50 and another at
  // 00:10 fall on consecutive days.
  engine::DateTime today = engine::Runtime::Current().clock().LocalNow().Date();
  auto loginEvent = [this](int days) { TrackingEvent(PackageSettings::EventToken(fmt::format("login_day_{}", days))); };

  // A saved date that does not read back starts the streak again, as no date would.
  std::optional<engine::DateTime> last = saved.empty() ? std::nullopt : engine::DateTime::Parse(saved);
  int newCount = 1;
  if (!last) {
    loginEvent(1);
  } else {
    int64_t days = today.DayNumber() - last->Date().DayNumber();
    // Returning before the writes keeps the stored streak. A saved date in the future therefore
    // stays until the local date has passed it.
    if (days < 1) return;  // the same day, or a date in the future
    if (days == 1) {
      newCount = count + 1;
      // A stored count of 2 becomes 3 and sends "login_day_3". Days 4 to 6 send nothing, day 7
      // sends the last event, and the count goes on rising after that.
      if (newCount == 1 || newCount == 2 || newCount == 3 || newCount == 7) loginEvent(newCount);
    } else {
      // After a gap of two days or more newCount is still 1, so the streak starts over.
      loginEvent(1);
    }
  }
  // Date and count are written together. The new date makes a second check on the same day return
  // early, so no event is repeated.
  prefs->SetString(LAST_LOGIN_DATE_KEY, today.Format());
  prefs->SetInt(CONSECUTIVE_DAYS_KEY, newCount);
  prefs->Save();
}

}  // namespace Vorlane
