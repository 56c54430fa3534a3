#include <cmath>
#include <string>
#include <utility>

#include "engine/gfx/Canvas.h"
#include "engine/gfx/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Runtime.h"
#include "engine/services/Ads.h"
#include "engine/services/Platform.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Popups.h"
#include "scenes/Builders.h"
#include "scenes/Words.h"
#include "scenes/kit/Kit.h"

// How the stand-in ads are seen: a full-screen card that counts down and can be closed early, a
// strip along the bottom for the banner, and a card in place of the consent form. Each says plainly
// that it stands in for an ad.
namespace Vorlane::scenes {
namespace {

using engine::Node;
using engine::Ref;
using engine::services::AdKind;
using engine::text::HAlign;

constexpr const char* kFullScreenKey = "QuillPopupAdPlaceholder";
constexpr const char* kConsentKey = "QuillPopupAdConsent";
constexpr float kBannerHeight = 110;
constexpr float kPanelWidth = 720;

// Counts the card's seconds down on the unscaled clock (a story may slow its own time) and tells
// the ad once how it went: true when the time ran out, false when the card went early.
class AdPlaceholderCard : public engine::Component {
 public:
  Ref<engine::text::Label> count;
  Ref<engine::ui::Popup> popup;

  void Begin(float seconds, engine::Action<bool> done) {
    left_ = seconds;
    done_ = std::move(done);
    ShowCount();
    popup->closed.Add(engine::Callback(*this, [this] { Report(false); }));
  }

  void Update() override {
    if (!done_ || left_ <= 0) return;
    left_ -= static_cast<float>(engine::Time().unscaledDeltaTime);
    ShowCount();
    if (left_ > 0) return;
    Report(true);
    if (popup) popup->Close();
  }

 private:
  void ShowCount() {
    if (count) count->SetText(std::to_string(static_cast<int>(std::ceil(std::max(0.0f, left_)))));
  }
  void Report(bool watched) {
    auto done = std::exchange(done_, {});
    if (done) done(watched);
  }

  float left_ = 0;
  engine::Action<bool> done_;
};

const theme::TextStyle kHeadline{.size = 48, .color = theme::kInk, .bold = true, .align = HAlign::Center};
const theme::TextStyle kCountdown{.size = 140, .color = theme::kRose, .bold = true, .align = HAlign::Center};

// The full-screen card: the night over everything, a cream panel in the middle with what it is and
// the seconds left, and an X in the corner that closes it early.
Ref<Node> BuildFullScreenAd(Node& layer) {
  Node& root = layer.AddChild(kFullScreenKey);
  root.Stretch();
  auto popup = root.Add<engine::ui::Popup>();
  Node& backdrop = root.AddChild("backdrop");
  backdrop.Stretch();
  backdrop.Add<engine::gfx::Image>()->SetColor(theme::kNight);

  Node& panel = kit::Placed(root, "card", {0.5f, 0.5f}, {0, 0}, {kPanelWidth, 600});
  kit::Surface(panel, theme::kCream);
  auto& column = *panel.Add<engine::ui::VerticalLayoutGroup>();
  column.padding = {theme::kMargin, theme::kMargin, theme::kMargin, theme::kMargin};
  column.spacing = theme::kGap;
  column.childAlignment = engine::ui::Alignment::MiddleCenter;
  column.expandChildWidth = true;
  panel.Add<engine::ui::ContentSizeFitter>()->vertical = engine::ui::ContentSizeFitter::Fit::PreferredSize;
  popup->view().animated = panel;

  auto kind = kit::Line(panel, kHeadline, "kind");
  kit::Height(kind->node(), 64);
  popup->labels.push_back(kind);
  auto note = kit::Label(panel, theme::kHintText, words::kAdPlaceholderNote, "note");
  auto count = kit::Line(panel, kCountdown, "countdown");
  kit::Height(count->node(), 190);
  kit::Digits(*count);
  auto hint = kit::Label(panel, theme::kBodyText, {}, "hint");
  popup->labels.push_back(hint);

  float side = kit::RightToLeft() ? 0.0f : 1.0f;
  Node& corner = kit::Pinned(root, "corner", {side, 1}, {kit::RightToLeft() ? 24.0f : -24.0f, -24}, {96, 96});
  auto close = kit::IconButton(corner, "close", art::Icon::Close, {}, theme::kOnNight, 96);
  close->node().Stretch();
  popup->AddButton(close, true, engine::ui::Popup::kNoAction);

  auto card = root.Add<AdPlaceholderCard>();
  card->count = count;
  card->popup = popup;
  return root;
}

// In place of the consent form: what it is, and the one answer that goes on.
Ref<Node> BuildConsentCard(Node& layer) {
  auto card = kit::PopupCard(layer, {.key = kConsentKey, .titleId = words::kAdConsentTitle});
  kit::Label(*card.body, theme::kBodyText, words::kAdConsentNote, "text");
  card.Answer("positive", words::kOk, true, 0);
  return card.root;
}

// The banner: a strip along the bottom of the screen on a canvas of its own, under the popups.
Ref<Node> BuildBannerStrip(Node& kept, int order) {
  engine::BuildScope scope;
  Node& canvasNode = kept.AddChild("AdBannerCanvas");
  canvasNode.Add<engine::gfx::Canvas>()->SetSortOrder(order);
  Node& strip = kit::Pinned(canvasNode, "adBanner", {0.5f, 0}, {0, 0}, {900, kBannerHeight});
  strip.SetAnchors({0, 0}, {1, 0});
  strip.SetSizeDelta({0, kBannerHeight});
  kit::Panel(strip, theme::kNightRaised, 0);
  Node& text = strip.AddChild("text");
  text.Stretch({theme::kMargin, 0, theme::kMargin, 0});
  auto label = kit::Label(text, {.size = 28, .color = theme::kOnNightSoft, .align = HAlign::Center},
                          words::kAdBannerNote, "adBannerText");
  label->SetWrap(false);
  label->SetOverflow(engine::text::Overflow::Shrink);
  strip.SetActive(false);
  return strip;
}

std::string KindWord(AdKind kind) {
  return kit::Text(kind == AdKind::Rewarded ? words::kAdRewarded : words::kAdInterstitial);
}

}  // namespace

void InstallAdPlaceholders(engine::Runtime& runtime, int bannerOrder) {
  using engine::ui::Popups;
  Popups::Register(kFullScreenKey, BuildFullScreenAd);
  Popups::Register(kConsentKey, BuildConsentCard);
  if (!engine::services::Installed()) return;
  auto* ads = dynamic_cast<engine::services::LocalAds*>(engine::services::Current().ads.get());
  if (!ads) return;
  Ref<Node> banner = BuildBannerStrip(runtime.keptRoot(), bannerOrder);

  engine::services::AdPresenter presenter;
  presenter.showBanner = engine::Action<bool>::Free([banner](bool shown) {
    if (banner) banner->SetActive(shown);
  });
  presenter.showFullScreen = engine::Action<AdKind, float, engine::Action<bool>>::Free(
      [](AdKind kind, float seconds, engine::Action<bool> closed) {
        std::string hint = kind == AdKind::Rewarded ? kit::Text(words::kAdRewardHint) : std::string();
        auto popup = Popups::Show(kFullScreenKey, {.texts = {KindWord(kind), hint}});
        auto card = popup ? popup->node().Get<AdPlaceholderCard>() : nullptr;
        if (!card) {
          closed(false);
          return;
        }
        // Only a rewarded ad has words on how its reward is earned.
        if (auto* row = popup->node().FindDeep("hint")) row->SetActive(!hint.empty());
        card->Begin(seconds, closed);
      });
  presenter.showConsentForm = engine::Action<engine::Callback>::Free([](engine::Callback given) {
    auto popup = Popups::Show(kConsentKey, {.actions = {given}});
    if (!popup) given();
  });
  ads->SetPresenter(std::move(presenter));
}

}  // namespace Vorlane::scenes
