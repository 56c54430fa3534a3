/*
 * Serves placeholder ads and a consent flow without an ad network, passing what appears on screen
 * to an optional presenter. Results reach the caller through work queued with Later, and each
 * queued step checks again that its ad or service is still usable. UpdateConsent has to complete
 * before the consent form can be asked for, and Initialize before Load can succeed. Each ad then
 * moves through its own states, which decide what Show, Hide and closing may do.
 */
#include "engine/services/Ads.h"

#include "engine/core/Log.h"
#include "engine/services/Later.h"

namespace engine::services {

std::string_view AdKindName(AdKind kind) {
  switch (kind) {
    case AdKind::Banner:
      return "banner";
    case AdKind::Interstitial:
      return "interstitial";
    case AdKind::Rewarded:
      return "rewarded";
  }
  return "ad";
}

namespace {
constexpr const char* kAdapter = "LocalPlaceholder";
}

// One ad, kept alive by the callbacks it queues even if the caller drops its pointer. Destroyed is
// final: queued work that finds it returns without calling a handler.
class LocalAd final : public Ad, public std::enable_shared_from_this<LocalAd> {
 public:
  LocalAd(LocalAds& service, AdKind kind, std::string unitId, AdHandlers handlers)
      : service_(&service),
        alive_(service.alive_),
        kind_(kind),
        unitId_(std::move(unitId)),
        handlers_(std::move(handlers)) {}

  void StartLoad() {
    // The outcome is fixed when the load is requested, not when the queued work runs. A Load
    // issued after Initialize but before its queued step therefore still fails with "the ad
    // service has not started".
    bool serve = service_->initialized_ && service_->fill_;
    std::string why = service_->initialized_ ? "no fill" : "the ad service has not started";
    Later([self = shared_from_this(), serve, why] {
      if (self->state_ == State::Destroyed) return;
      if (!serve) {
        self->state_ = State::Failed;
        self->handlers_.failedToLoad(why);
        return;
      }
      self->state_ = State::Loaded;
      self->handlers_.loaded();
    });
  }

  AdKind kind() const override { return kind_; }
  bool IsLoaded() const override { return state_ == State::Loaded || state_ == State::Showing; }
  bool CanShow() const override {
    // A banner already showing may be shown again, while a full-screen ad can be shown once per
    // load.
    return state_ == State::Loaded || (kind_ == AdKind::Banner && state_ == State::Showing);
  }

  void Show() override {
    if (kind_ == AdKind::Banner) {
      if (!IsLoaded()) return;
      state_ = State::Showing;
      Present([](const AdPresenter& p) { return bool(p.showBanner); },
              [](const AdPresenter& p) { p.showBanner(true); });
      return;
    }
    if (state_ != State::Loaded) {
      Later([self = shared_from_this()] {
        if (self->state_ != State::Destroyed) self->handlers_.failedToShow("the ad is not ready");
      });
      return;
    }
    // Set before the work is queued, so of two Show calls in a row the first opens the ad and the
    // second gets failedToShow.
    state_ = State::Showing;
    // The countdown is copied now because the service may be gone when the work runs; 5 stands in
    // if it already is.
    float countdown = service_ && !alive_.expired() ? service_->countdown_ : 5;
    Later([self = shared_from_this(), countdown] {
      if (self->state_ != State::Showing) return;
      self->handlers_.opened();
      // The card closes once, by the player or by its countdown.
      auto once = std::make_shared<bool>(false);
      Action<bool> closed = Action<bool>::Free([self, once](bool watched) {
        if (std::exchange(*once, true)) return;
        self->Close(watched);
      });
      const AdPresenter* presenter = self->Presenter();
      if (presenter && presenter->showFullScreen) {
        presenter->showFullScreen(self->kind_, countdown, closed);
      } else {
        // With nothing to draw the ad, it closes as watched after the countdown, so a rewarded ad
        // still pays out.
        detail::Later(countdown, [closed] { closed(true); });
      }
    });
  }

  void Hide() override {
    if (kind_ != AdKind::Banner || state_ != State::Showing) return;
    // Back to Loaded, so the same banner can be shown again without another load.
    state_ = State::Loaded;
    if (const AdPresenter* presenter = Presenter(); presenter && presenter->showBanner) presenter->showBanner(false);
  }

  void Destroy() override {
    // Hide acts only on a showing banner, so it must run before the state becomes Destroyed or the
    // banner would stay on screen.
    if (kind_ == AdKind::Banner) Hide();
    state_ = State::Destroyed;
  }

  std::string ResponseInfo() const override {
    return fmt::format("{} placeholder for unit {}", AdKindName(kind_), unitId_);
  }
  std::string AdapterName() const override { return kAdapter; }

 private:
  enum class State { Loading, Loaded, Failed, Showing, Closed, Destroyed };

  const AdPresenter* Presenter() const { return alive_.expired() ? nullptr : &service_->presenter_; }
  template <class Has, class Call>
  void Present(Has has, Call call) {
    if (const AdPresenter* presenter = Presenter(); presenter && has(*presenter)) call(*presenter);
  }
  static void Later(std::function<void()> work) { detail::Later(0, std::move(work)); }

  void Close(bool watched) {
    if (state_ != State::Showing) return;
    state_ = State::Closed;
    // The reward handlers run before closed; a rewarded ad dismissed early, or an interstitial,
    // gets closed alone.
    if (watched && kind_ == AdKind::Rewarded) {
      handlers_.paid();
      handlers_.rewardEarned();
    }
    handlers_.closed();
  }

  LocalAds* service_;
  // Expires with the service; service_ may be followed only while this has not expired.
  std::weak_ptr<char> alive_;
  AdKind kind_;
  std::string unitId_;
  AdHandlers handlers_;
  State state_ = State::Loading;
};

LocalAds::LocalAds(const Json& settings) {
  if (!settings.is_object()) return;
  // A missing or non-numeric value leaves the default countdown, and a negative one is clamped: -3
  // becomes 0.
  if (auto it = settings.find("countdownSeconds"); it != settings.end() && it->is_number())
    countdown_ = std::max(0.0f, it->get<float>());
  consentRequired_ = settings.value("consentRequired", false);
  fill_ = settings.value("fill", true);
}

LocalAds::~LocalAds() = default;

void LocalAds::SetPresenter(AdPresenter presenter) { presenter_ = std::move(presenter); }

void LocalAds::UpdateConsent(Action<const std::string&> done) {
  detail::Later(0, [this, alive = std::weak_ptr<char>(alive_), done] {
    // If the service is destroyed first, done is never called and this is not touched.
    if (alive.expired()) return;
    consentKnown_ = true;
    done("");
  });
}

void LocalAds::LoadAndShowConsentFormIfRequired(Action<const std::string&> done) {
  if (!consentKnown_) {
    detail::Later(0, [done] { done("the consent information is not up to date"); });
    return;
  }
  if (!consentRequired_ || consentGiven_) {
    detail::Later(0, [done] { done(""); });
    return;
  }
  // Shared by the form and the fallback without one. Once it has run, later calls skip the form
  // through consentGiven_.
  auto given = Callback::Free([this, alive = std::weak_ptr<char>(alive_), done] {
    if (alive.expired()) return;
    consentGiven_ = true;
    done("");
  });
  if (presenter_.showConsentForm)
    presenter_.showConsentForm(given);
  else
    detail::Later(0, [given] { given(); });
}

void LocalAds::SetNetworkConsent(const std::string& network, const std::string& key, const std::string& value) {
  networkConsents_.push_back(fmt::format("{}: {}={}", network, key, value));
}

void LocalAds::Initialize(Action<const std::vector<AdapterStatus>&> done) {
  detail::Later(0, [this, alive = std::weak_ptr<char>(alive_), done] {
    if (alive.expired()) return;
    initialized_ = true;
    done({AdapterStatus{kAdapter, true}});
  });
}

std::shared_ptr<Ad> LocalAds::Load(AdKind kind, const std::string& unitId, AdHandlers handlers) {
  auto ad = std::make_shared<LocalAd>(*this, kind, unitId, std::move(handlers));
  // Loading starts here rather than in the constructor because shared_from_this needs a shared_ptr
  // that already owns the ad.
  ad->StartLoad();
  return ad;
}

}  // namespace engine::services
