#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Json.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/services/Ads.h"

namespace Vorlane {

// The one gateway to the ad service and to analytics: the consent step and the start of the service,
// one rewarded, one interstitial and one banner ad at a time, the ad settings of the central reply, and
// the analytics events (the login streak at start, story endings, ads).
class AdManager : public engine::Component {
 public:
  static constexpr std::string_view LAST_LOGIN_DATE_KEY = "LastLoginDate";
  static constexpr std::string_view CONSECUTIVE_DAYS_KEY = "ConsecutiveDays";

  // The live instance.
  static inline engine::Ref<AdManager> Instance;

  // Set by the game scene: true when a rewarded ad opens full screen, false when it closes or fails.
  engine::Action<bool> OnRewardAdStateChangedAction;
  // Set by the system object to its localized alert.
  engine::Action<const std::string&, bool> ShowSimpleAlertLocalizeAction;
  // Set by the account: whether the user owns ad removal.
  std::function<bool()> GetUserHasNoAdsFunc;

  // Ad unit ids per platform; on this platform the Android ones are used.
  std::string _admobRewardID_Anroid, _admobRewardID_iOS;
  std::string _admobBannerID_Anroid, _admobBannerID_iOS;
  std::string _admobInterstitialID_Anroid, _admobInterstitialID_iOS;

  // --- the ad settings of the central reply; those marked stored only steer nothing yet
  bool _useLoadingAD = false;  // stored only
  bool _useBannerAD = false;
  bool _usePlayAD = false;                                       // stored only
  bool _useSelectionAD = false;                                  // stored only
  bool UseDoubleRewardAD = false;                                // stored only
  int _shareLoadingInterstitial = 0, _shareLoadingRewarded = 0;  // stored only, as the rest
  int _sharePlayInterstitial = 0, _sharePlayRewarded = 0;
  int _lineOfPlayAD = 0, _ratePlayAD = 0;
  int _shareSelectionInterstitial = 0, _shareSelectionRewarded = 0;
  int _shareDoubleInterstitial = 0, _shareDoubleRewarded = 0;

  // callback(true) when the reward was earned or the user has no ads, false when the ad closed early.
  // With no ad ready it loads one and shows the alert "6093"; the callback is then not called.
  void ShowRewardAdWithCallback(engine::Action<bool> callback);
  void ShowBannerAd();
  void HideBannerAd();
  void ShowInterstitialAd();
  // The "packageAD" node of the central reply, or null.
  void SetServerAdInfo(const engine::Json* node);

  void TrackingEvent(const std::string& token);
  void TrackMainStoryEvent(int episodeId);
  void TrackEndingStoryEvent(int episodeId);
  void TrackRewardAD();
  void TrackInterstitialAD();
  // The login streak: events for the first, second, third and seventh day in a row.
  void CheckLogin();

  // --- state, for the views and the tests
  bool IsBannerAdLoaded() const { return _isBannerAdLoaded; }
  int BannerFailedCount() const { return _bannerFailedCount; }
  bool HasRewardedAd() const { return _rewardedAd != nullptr; }
  bool HasInterstitialAd() const { return _interstitialAd != nullptr; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static engine::services::AdService* Service();

  void UpdateAdmobConsentRequest();
  void OnConsentInfoUpdated(const std::string& error);
  void OnConsentFormDone(const std::string& error);
  void InitAdmob();
  void HandleInitCompleteAction(const std::vector<engine::services::AdapterStatus>& status);
  void InitFirebase();
  void RequestAuthorizationTracking() {}
  void AuthorizationTrackingReceived(int status);

  void LoadRewardedAd();
  void HandleRewardedAdLoaded(std::weak_ptr<engine::services::Ad> ad);
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(const std::string& error);
  void HandleRewardedAdClosed();
  void HandleUserEarnedReward();

  void RequestInterstitialAd();
  void RegisterInterstitialAd(std::weak_ptr<engine::services::Ad> ad);

  void RequestBannerAd();
  void HandleBannerAdLoaded();
  void HandleBannerAdLoadFailed(const std::string& error);

  // Runs the action at the next frame on the main thread.
  void NextFrame(void (AdManager::*method)());

  engine::Action<bool> OnCompleteRewardAD;
  bool _isRewarded = false;
  bool _isBannerAdLoaded = false;
  std::shared_ptr<engine::services::Ad> _rewardedAd, _interstitialAd, _bannerView;
  // The ad that is loading; it becomes the one in use once it has loaded.
  std::shared_ptr<engine::services::Ad> _loadingRewardedAd, _loadingInterstitialAd;
  std::string _rewardAdID, _bannerAdID, _interstitialAdID;
  int _bannerFailedCount = 0;
};

}  // namespace Vorlane
