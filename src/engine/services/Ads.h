#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Json.h"

namespace engine::services {

enum class AdKind { Banner, Interstitial, Rewarded };
std::string_view AdKindName(AdKind kind);

// What one ad tells its owner, always on the main thread and in a later frame than the call that
// caused it. A full-screen ad: loaded, then opened, maybe rewardEarned, closed; or one of the failures.
struct AdHandlers {
  Callback loaded;
  Action<const std::string&> failedToLoad;
  Callback opened;
  Action<const std::string&> failedToShow;
  // A rewarded ad that was watched to its end: the paid event of the ad, then the reward notice of
  // its showing.
  Callback paid;
  Callback rewardEarned;
  Callback closed;
};

// One banner, interstitial or rewarded ad, from its load to its destruction.
class Ad {
 public:
  virtual ~Ad() = default;
  virtual AdKind kind() const = 0;
  virtual bool IsLoaded() const = 0;
  // Loaded and not shown yet (a banner can be shown again after a hide).
  virtual bool CanShow() const = 0;
  virtual void Show() = 0;
  // Banners only: out of sight, still loaded.
  virtual void Hide() = 0;
  virtual void Destroy() = 0;
  // Which network served it and how, for log lines.
  virtual std::string ResponseInfo() const = 0;
  virtual std::string AdapterName() const = 0;
};

struct AdapterStatus {
  std::string name;
  bool ready = false;
};

// The ad mediation service with its consent step.
class AdService {
 public:
  virtual ~AdService() = default;
  // Brings the consent information up to date; `done` gets an error text, empty when it worked.
  virtual void UpdateConsent(Action<const std::string&> done) = 0;
  // Asks the player for consent when the information says it is needed.
  virtual void LoadAndShowConsentFormIfRequired(Action<const std::string&> done) = 0;
  virtual bool CanRequestAds() const = 0;
  // A consent flag of one mediated network, as metadata key and value.
  virtual void SetNetworkConsent(const std::string& network, const std::string& key, const std::string& value) = 0;
  // Starts the service; `done` hears how each mediated network's adapter came up.
  virtual void Initialize(Action<const std::vector<AdapterStatus>&> done) = 0;
  // Starts loading an ad of the unit.
  virtual std::shared_ptr<Ad> Load(AdKind kind, const std::string& unitId, AdHandlers handlers) = 0;
};

// How the stand-in's ads are seen. The interface layer fills it with a banner strip, a full-screen
// card with its countdown and a consent card, each saying that it is a placeholder. Unset parts (or
// parts whose owner is gone) behave headless: the card stays up for its countdown and the consent is
// given at once.
struct AdPresenter {
  Action<bool> showBanner;
  // Puts the card up; the card calls `closed` once when it goes: with true when the countdown ran
  // out, false when the player closed it early (no reward then).
  Action<AdKind, float, Action<bool>> showFullScreen;
  Action<Callback> showConsentForm;
};

// Stand-in ads: every load is served by a local placeholder. Settings (the "ads" object), all
// optional:
//   "countdownSeconds": 5      how long a full-screen card stays up
//   "consentRequired": false   whether the consent card is shown
//   "fill": true               false: every load fails with "no fill"
class LocalAds final : public AdService {
 public:
  explicit LocalAds(const Json& settings);
  ~LocalAds() override;

  void SetPresenter(AdPresenter presenter);
  const AdPresenter& presenter() const { return presenter_; }
  float countdownSeconds() const { return countdown_; }

  void UpdateConsent(Action<const std::string&> done) override;
  void LoadAndShowConsentFormIfRequired(Action<const std::string&> done) override;
  bool CanRequestAds() const override { return consentKnown_ && (!consentRequired_ || consentGiven_); }
  void SetNetworkConsent(const std::string& network, const std::string& key, const std::string& value) override;
  void Initialize(Action<const std::vector<AdapterStatus>&> done) override;
  std::shared_ptr<Ad> Load(AdKind kind, const std::string& unitId, AdHandlers handlers) override;

  bool initialized() const { return initialized_; }
  // The consent flags given to the mediated networks, "network: key=value" in order.
  const std::vector<std::string>& networkConsents() const { return networkConsents_; }

 private:
  friend class LocalAd;
  AdPresenter presenter_;
  float countdown_ = 5;
  bool consentRequired_ = false;
  bool fill_ = true;
  bool consentKnown_ = false;
  bool consentGiven_ = false;
  bool initialized_ = false;
  std::vector<std::string> networkConsents_;
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace engine::services
