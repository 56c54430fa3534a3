#include "engine/gfx/Image.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "game/core/views/ImageRequireDownload.h"
#include "game/lobby/packs/ViewDLC.h"
#include "scenes/Words.h"
#include "scenes/kit/Kit.h"
#include "scenes/lobby/LobbyViews.h"

namespace Vorlane::scenes {
namespace {

using engine::Node;
using engine::Ref;
namespace ui = engine::ui;
namespace gfx = engine::gfx;
using engine::text::HAlign;
using engine::text::Label;

constexpr float kBannerHeight = 300;
constexpr float kPortraitSize = 120;

bool Rtl() { return theme::IsRightToLeft(kit::Language()); }

ui::LayoutElement& Height(Node& node, float height) {
  auto element = node.Get<ui::LayoutElement>();
  if (!element) element = node.Add<ui::LayoutElement>();
  element->preferredHeight = element->minHeight = height;
  return *element;
}

Ref<Label> Line(Node& parent, const theme::TextStyle& style, std::string_view name, std::string_view textId = {}) {
  auto label = kit::Label(parent, style, textId, name);
  label->SetWrap(false);
  label->SetOverflow(engine::text::Overflow::Shrink);
  label->SetSizeRange(std::max(16.0f, style.size * 0.6f), style.size);
  return label;
}

Node& PageColumn(Node& root, std::string_view heading, float spacing = theme::kGap) {
  Node& body = root.AddChild("body");
  body.Stretch({theme::kMargin, kLobbyTabHeight + theme::kGap, theme::kMargin, kLobbyTopHeight});
  auto& column = *body.Add<ui::VerticalLayoutGroup>();
  column.spacing = spacing;
  column.expandChildWidth = true;
  Height(Line(body, {.size = 44, .color = theme::kOnNight, .bold = true}, "title", heading)->node(), 84);
  return body;
}

Ref<ImageRequireDownload> Picture(Node& parent, std::string_view name) {
  Node& node = parent.AddChild(std::string(name));
  node.Stretch();
  auto image = node.Add<gfx::Image>();
  image->SetPreserveAspect(true);
  image->SetRaycastTarget(false);
  auto download = node.Add<ImageRequireDownload>();
  download->targetImage = image;
  return download;
}

Ref<DLCBannerCtrl> MakeBanner(Node& content) {
  Node& slot = content.AddChild("DLCBannerCtrl");
  Height(slot, kBannerHeight);
  auto backing = kit::Panel(slot, theme::kNightRaised, 28);
  auto banner = slot.Add<DLCBannerCtrl>();
  banner->bannerImage = Picture(slot, "bannerImage");
  Node& lock = slot.AddChild("lockFrame");
  lock.Stretch();
  kit::Panel(lock, theme::Rgb(0x080A18, 0.45f), 28)->SetRaycastTarget(false);
  Node& lockIcon = lock.AddChild("lock");
  lockIcon.SetAnchors({Rtl() ? 0.0f : 1.0f, 1}, {Rtl() ? 0.0f : 1.0f, 1});
  lockIcon.SetPivot({Rtl() ? 0.0f : 1.0f, 1});
  lockIcon.SetAnchoredPosition({Rtl() ? 20.0f : -20.0f, -20});
  lockIcon.SetSizeDelta({64, 64});
  kit::Icon(lockIcon, art::Icon::Lock, 52, theme::kOnNight)->node().Stretch();
  banner->lockFrame = lock;
  Node& sign = slot.AddChild("signNotAvailable");
  sign.SetAnchors({0.5f, 0}, {0.5f, 0});
  sign.SetPivot({0.5f, 0});
  sign.SetAnchoredPosition({0, 20});
  sign.SetSizeDelta({480, 64});
  kit::Panel(sign, theme::kRose, 32)->SetRaycastTarget(false);
  Line(sign, {.size = 28, .color = theme::kOnAccent, .bold = true, .align = HAlign::Center}, "label",
       words::kNotOffered)
      ->node()
      .Stretch({16, 0, 16, 0});
  banner->signNotAvailable = sign;
  auto button = slot.Add<ui::Button>();
  button->targetGraphic = backing;
  button->onClick.Add(engine::Bind(banner, &DLCBannerCtrl::OnClickBanner));
  banner->button = button;
  slot.SetActive(false);
  return banner;
}

}  // namespace

Ref<Node> BuildViewDLC(Node& canvas) {
  auto view = kit::Screen(canvas, "ViewDLC", ui::ViewAnimation::Fade);
  Node& root = view->node();
  auto packs = root.Add<ViewDLC>();
  packs->BindToView();
  Node& body = PageColumn(root, words::kStoryPacks);
  auto list = kit::ScrollList(body, words::kNoPacks, 600, "listDLC");
  list.scroll->node().Get<ui::LayoutElement>()->flexibleHeight = 1;
  list.content->Get<ui::VerticalLayoutGroup>()->spacing = theme::kGap;
  Ref<Node> content = list.content;
  packs->makeElement = [content]() -> Ref<DLCBannerCtrl> { return content ? MakeBanner(*content) : nullptr; };

  Node& card = body.AddChild("front");
  Height(card, 230);
  kit::Surface(card, theme::kNightRaised, theme::kCornerRadius);
  auto& column = *card.Add<ui::VerticalLayoutGroup>();
  column.padding = {32, 32, 20, 20};
  column.spacing = 6;
  column.expandChildWidth = true;
  auto title = Line(card, {.size = 34, .color = theme::kGold, .bold = true}, "dlcTitle");
  Height(title->node(), 52);
  packs->dlcTitle = title;
  auto summary = kit::Label(card, {.size = 26, .color = theme::kOnNight}, {}, "dlcSummary");
  Height(summary->node(), 84);
  summary->SetOverflow(engine::text::Overflow::Shrink);
  summary->SetSizeRange(16, 26);
  packs->dlcSummary = summary;
  auto etc = Line(card, {.size = 24, .color = theme::kOnNightSoft}, "dlcEtc");
  Height(etc->node(), 36);
  packs->dlcEtc = etc;
  return Ref<Node>(root);
}

Ref<Node> BuildViewDLCDetail(Node& canvas) {
  auto view = kit::Screen(canvas, "ViewDLCDetail", ui::ViewAnimation::Fade);
  Node& root = view->node();
  auto detail = root.Add<ViewDLCDetail>();
  detail->BindToView();
  Node& body = PageColumn(root, words::kStoryPacks, theme::kSmallGap);

  Node& banner = body.AddChild("banner");
  Height(banner, 280);
  kit::Panel(banner, theme::kNightRaised, 28)->SetRaycastTarget(false);
  detail->bannerImage = Picture(banner, "bannerImage");

  auto title = Line(body, {.size = 38, .color = theme::kGold, .bold = true}, "textTitle");
  Height(title->node(), 60);
  detail->textTitle = title;
  auto progress = Line(body, {.size = 26, .color = theme::kOnNightSoft}, "textProgress");
  Height(progress->node(), 40);
  detail->textProgress = progress;
  auto summary = kit::Label(body, {.size = 28, .color = theme::kOnNight}, {}, "textSummary");
  Height(summary->node(), 130).flexibleHeight = 1;
  summary->SetOverflow(engine::text::Overflow::Shrink);
  summary->SetSizeRange(18, 28);
  detail->textSummary = summary;

  // The cast, a portrait each, in the pack's order.
  Node& cast = body.AddChild("listPortrait");
  Height(cast, kPortraitSize);
  auto& castRow = *cast.Add<ui::HorizontalLayoutGroup>();
  castRow.spacing = theme::kGap;
  castRow.childAlignment = ui::Alignment::MiddleCenter;
  castRow.controlChildWidth = castRow.controlChildHeight = false;
  castRow.reverse = Rtl();
  const glm::vec4 tints[] = {theme::kRose, theme::kGold, theme::Rgb(0x6FA8DC), theme::Rgb(0x8BC34A)};
  for (size_t i = 0; i < detail->listPortrait.size(); ++i) {
    Node& portrait = cast.AddChild("portrait" + std::to_string(i + 1));
    portrait.SetSizeDelta({kPortraitSize, kPortraitSize});
    auto image = portrait.Add<gfx::Image>();
    image->SetColor(tints[i]);
    image->SetRaycastTarget(false);
    detail->listPortrait[i] = image;
  }
  detail->spCast1 = detail->spCast2 = detail->spCast3 = detail->spCast4 = art::IconSprite(art::Icon::Talk);

  Node& actions = body.AddChild("actions");
  Height(actions, theme::kControlHeight + 8);
  auto& row = *actions.Add<ui::HorizontalLayoutGroup>();
  row.spacing = theme::kGap;
  row.expandChildWidth = true;
  row.reverse = Rtl();
  auto reset = kit::Button(actions, "OnClickResetDLC", words::kStartAgain,
                           engine::Bind(detail, &ViewDLCDetail::OnClickResetDLC), kit::ButtonStyle::Secondary);
  detail->buttonReset = Ref<Node>(reset->node());
  auto play = kit::Button(actions, "PlayDLC", words::kRead, engine::Bind(detail, &ViewDLCDetail::PlayDLC));
  // The price of a pack for sale, on the button; the play word of an owned one under it.
  Node& price = play->node().AddChild("groupPrice");
  price.SetAnchors({Rtl() ? 0.0f : 1.0f, 0.5f}, {Rtl() ? 0.0f : 1.0f, 0.5f});
  price.SetPivot({Rtl() ? 0.0f : 1.0f, 0.5f});
  price.SetAnchoredPosition({Rtl() ? 16.0f : -16.0f, 0});
  price.SetSizeDelta({130, 64});
  kit::Panel(price, theme::Rgb(0x151B36, 0.5f), 32)->SetRaycastTarget(false);
  auto& priceRow = *price.Add<ui::HorizontalLayoutGroup>();
  priceRow.childAlignment = ui::Alignment::MiddleCenter;
  priceRow.spacing = 4;
  priceRow.controlChildWidth = priceRow.controlChildHeight = false;
  kit::Icon(price, art::Icon::Energy, 36, theme::kGold);
  auto priceText = Line(price, {.size = 28, .color = theme::kGold, .bold = true}, "textPrice");
  priceText->node().SetSizeDelta({80, 50});
  priceText->SetFont(theme::FontFor("EN"));
  priceText->SetRightToLeft(false);
  detail->textPrice = priceText;
  detail->groupPrice = price;
  auto info = Line(body, {.size = 26, .color = theme::kOnNightSoft, .align = HAlign::Center}, "textPlayInfo");
  Height(info->node(), 40);
  detail->textPlayInfo = info;
  return Ref<Node>(root);
}

}  // namespace Vorlane::scenes
