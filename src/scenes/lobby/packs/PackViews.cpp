/*
 * Builds the three story pack pages: the list of packs, the details of one pack, and its memories
 * and endings. Each page builder makes a lobby page, adds the view component to its root, binds
 * it, then stores refs to the nodes the view works with. Banners and memory slots are made on
 * demand, through callbacks that the builders leave in the views. The detail page also gets four
 * cast portraits, drawn from the fixed looks at the top.
 */
#include "engine/gfx/Image.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Signals.h"
#include "game/core/views/ImageRequireDownload.h"
#include "game/lobby/packs/ViewDLC.h"
#include "scenes/Words.h"
#include "scenes/kit/Kit.h"
#include "scenes/lobby/LobbyViews.h"
#include "scenes/lobby/gallery/GalleryViews.h"

namespace Vorlane::scenes {
namespace {

using engine::Node;
using engine::Ref;
namespace ui = engine::ui;
namespace gfx = engine::gfx;
using engine::text::HAlign;

constexpr float kBannerHeight = 300;
constexpr float kPortraitSize = 120;

// The packs' cast as the story draws them: their colours and what sets each apart.
using Hair = art::PortraitLook::Hair;
// Fields left out, such as hairStyle here, keep the defaults of PortraitLook. Designated fields
// have to follow the order of their declaration, so a new one goes in its place, not simply at the
// end.
const art::PortraitLook kPelo{.name = "Pelo",
                              .backdrop = theme::Rgb(0xFFE6C2),
                              .skin = theme::Rgb(0xF9D6BD),
                              .hair = theme::Rgb(0xF0A23A),
                              .eyes = theme::Rgb(0x3F86C9),
                              .cloth = theme::Rgb(0x2F4F86),
                              .trim = theme::Rgb(0xFBFBF7),
                              .freckles = true};
const art::PortraitLook kKessrin{.name = "Kessrin",
                                 .backdrop = theme::Rgb(0xD5EEE9),
                                 .skin = theme::Rgb(0xFBE6DC),
                                 .hair = theme::Rgb(0x2A2638),
                                 .eyes = theme::Rgb(0x8A5AD0),
                                 .cloth = theme::Rgb(0x2F7A78),
                                 .trim = theme::Rgb(0xE8C062),
                                 .hairStyle = Hair::Bob,
                                 .earrings = true};
const art::PortraitLook kVanthe{.name = "Vanthe",
                                .backdrop = theme::Rgb(0xE6DDF2),
                                .skin = theme::Rgb(0xF6DCCB),
                                .hair = theme::Rgb(0xD3D7E4),
                                .eyes = theme::Rgb(0xD99A2E),
                                .cloth = theme::Rgb(0x26345E),
                                .trim = theme::Rgb(0x7E2436),
                                .longFace = true,
                                .ponytail = true};
const art::PortraitLook kMorix{.name = "Morix",
                               .backdrop = theme::Rgb(0xE3EDD5),
                               .skin = theme::Rgb(0xEFCFB4),
                               .hair = theme::Rgb(0x7D7066),
                               .eyes = theme::Rgb(0x6B8A4A),
                               .cloth = theme::Rgb(0x8B5A34),
                               .trim = theme::Rgb(0xF4F1E8),
                               .longFace = true,
                               .glasses = true,
                               .beard = true};

// Makes a picture that fills its parent, keeps its proportions and lets presses through. It
// returns the loader, not the image, because the loader is what the views hold; targetImage ties
// the two together.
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

// Makes one pack banner in layers, later children over earlier ones: backing, picture, lock veil,
// sign. Veil and sign are handed to the component as nodes, so that they can be shown or hidden
// for its pack.
Ref<DLCBannerCtrl> MakeBanner(Node& content) {
  Node& slot = content.AddChild("DLCBannerCtrl");
  kit::Height(slot, kBannerHeight);
  auto backing = kit::Panel(slot, theme::kNightRaised, 28);
  auto banner = slot.Add<DLCBannerCtrl>();
  banner->bannerImage = Picture(slot, "bannerImage");
  Node& lock = slot.AddChild("lockFrame");
  lock.Stretch();
  kit::Panel(lock, theme::Rgb(0x080A18, 0.45f), 28)->SetRaycastTarget(false);
  Node& lockIcon = lock.AddChild("lock");
  // The lock sits in the top corner at the end side. Anchor, pivot and offset have to flip
  // together: 1 with -20 puts it 20 in from the right edge, 0 with 20 the same distance from the
  // left.
  lockIcon.SetAnchors({kit::RightToLeft() ? 0.0f : 1.0f, 1}, {kit::RightToLeft() ? 0.0f : 1.0f, 1});
  lockIcon.SetPivot({kit::RightToLeft() ? 0.0f : 1.0f, 1});
  lockIcon.SetAnchoredPosition({kit::RightToLeft() ? 20.0f : -20.0f, -20});
  lockIcon.SetSizeDelta({64, 64});
  kit::Icon(lockIcon, art::Icon::Lock, 52, theme::kOnNight)->node().Stretch();
  banner->lockFrame = lock;
  Node& sign = slot.AddChild("signNotAvailable");
  sign.SetAnchors({0.5f, 0}, {0.5f, 0});
  sign.SetPivot({0.5f, 0});
  sign.SetAnchoredPosition({0, 20});
  sign.SetSizeDelta({480, 64});
  kit::Panel(sign, theme::kRose, 32)->SetRaycastTarget(false);
  kit::Line(sign, {.size = 28, .color = theme::kOnAccent, .bold = true, .align = HAlign::Center}, "label",
            words::kNotOffered)
      ->node()
      .Stretch({16, 0, 16, 0});
  banner->signNotAvailable = sign;
  auto button = slot.Add<ui::Button>();
  // The picture, the veil and the sign's panel have raycasts off, so they do not cover the
  // backing. A locked banner can still be pressed, and OnClickBanner has to deal with that case.
  button->targetGraphic = backing;
  button->onClick.Add(engine::Bind(banner, &DLCBannerCtrl::OnClickBanner));
  banner->button = button;
  // Comes out hidden, so an unfilled banner is not seen; whoever takes it from makeElement has to
  // turn it on.
  slot.SetActive(false);
  return banner;
}

}  // namespace

Ref<Node> BuildViewDLC(Node& canvas) {
  auto page = kit::LobbyPage(canvas, "ViewDLC", {.headingId = words::kStoryPacks});
  Node& root = page.root();
  auto packs = root.Add<ViewDLC>();
  packs->BindToView();
  Node& body = *page.body;
  auto list = page.AddList(words::kNoPacks, "listDLC", theme::kGap);
  Ref<Node> content = list.content;
  // Gives null once the list content is gone, so the caller has to check the result.
  packs->makeElement = [content]() -> Ref<DLCBannerCtrl> { return content ? MakeBanner(*content) : nullptr; };

  Node& card = body.AddChild("front");
  kit::Height(card, 230);
  kit::Surface(card, theme::kNightRaised, theme::kCornerRadius);
  auto& column = *card.Add<ui::VerticalLayoutGroup>();
  column.padding = {32, 32, 20, 20};
  column.spacing = 6;
  column.expandChildWidth = true;
  auto title = kit::Line(card, {.size = 34, .color = theme::kGold, .bold = true}, "dlcTitle");
  kit::Height(title->node(), 52);
  packs->dlcTitle = title;
  auto summary = kit::Label(card, {.size = 26, .color = theme::kOnNight}, {}, "dlcSummary");
  kit::Height(summary->node(), 84);
  // The box stays 84 tall, so a long summary shrinks from 26 down to 16 to fit.
  summary->SetOverflow(engine::text::Overflow::Shrink);
  summary->SetSizeRange(16, 26);
  packs->dlcSummary = summary;
  auto etc = kit::Line(card, {.size = 24, .color = theme::kOnNightSoft}, "dlcEtc");
  kit::Height(etc->node(), 36);
  packs->dlcEtc = etc;
  return Ref<Node>(root);
}

// The component has to be in place before the portrait loop, since its listPortrait decides how
// many slots are made. The last button is not bound to the component: it sends the DLCMemory
// signal on Common, so it depends on a listener for its effect.
Ref<Node> BuildViewDLCDetail(Node& canvas) {
  auto page = kit::LobbyPage(canvas, "ViewDLCDetail", {.headingId = words::kStoryPacks, .spacing = theme::kSmallGap});
  Node& root = page.root();
  auto detail = root.Add<ViewDLCDetail>();
  detail->BindToView();
  Node& body = *page.body;

  Node& banner = body.AddChild("banner");
  kit::Height(banner, 280);
  kit::Panel(banner, theme::kNightRaised, 28)->SetRaycastTarget(false);
  detail->bannerImage = Picture(banner, "bannerImage");

  auto title = kit::Line(body, {.size = 38, .color = theme::kGold, .bold = true}, "textTitle");
  kit::Height(title->node(), 60);
  detail->textTitle = title;
  auto progress = kit::Line(body, {.size = 26, .color = theme::kOnNightSoft}, "textProgress");
  kit::Height(progress->node(), 40);
  detail->textProgress = progress;
  auto summary = kit::Label(body, {.size = 28, .color = theme::kOnNight}, {}, "textSummary");
  // The flexible height gives the summary the room left over on the page, so the rows after it are
  // pushed towards the foot.
  kit::Height(summary->node(), 130).flexibleHeight = 1;
  summary->SetOverflow(engine::text::Overflow::Shrink);
  summary->SetSizeRange(18, 28);
  // The summary reads on from the title and progress above it, however short it is.
  summary->SetAlignment(summary->hAlign(), engine::text::VAlign::Top);
  detail->textSummary = summary;

  // The cast, a portrait each, in the pack's order.
  Node& cast = body.AddChild("listPortrait");
  kit::Height(cast, kPortraitSize);
  auto& castRow = *cast.Add<ui::HorizontalLayoutGroup>();
  castRow.spacing = theme::kGap;
  castRow.childAlignment = ui::Alignment::MiddleCenter;
  // The row does not size its children, so the portraits keep the 120 by 120 set in the loop.
  castRow.controlChildWidth = castRow.controlChildHeight = false;
  castRow.reverse = kit::RightToLeft();
  // Node names count from 1, so slot 0 is portrait1. The images get no picture here.
  for (size_t i = 0; i < detail->listPortrait.size(); ++i) {
    Node& portrait = cast.AddChild("portrait" + std::to_string(i + 1));
    portrait.SetSizeDelta({kPortraitSize, kPortraitSize});
    auto image = portrait.Add<gfx::Image>();
    image->SetRaycastTarget(false);
    detail->listPortrait[i] = image;
  }
  // The drawn portraits are kept apart from the slots in listPortrait: the view holds both and has
  // to bring them together. The numbers carry the order, so spCast1 is Pelo and spCast4 is Morix.
  detail->spCast1 = art::Portrait(kPelo);
  detail->spCast2 = art::Portrait(kKessrin);
  detail->spCast3 = art::Portrait(kVanthe);
  detail->spCast4 = art::Portrait(kMorix);

  Node& actions = body.AddChild("actions");
  kit::Height(actions, theme::kControlHeight + 8);
  auto& row = *actions.Add<ui::HorizontalLayoutGroup>();
  row.spacing = theme::kGap;
  row.expandChildWidth = true;
  row.reverse = kit::RightToLeft();
  auto reset = kit::Button(actions, "OnClickResetDLC", words::kStartAgain,
                           engine::Bind(detail, &ViewDLCDetail::OnClickResetDLC), kit::ButtonStyle::Secondary);
  detail->buttonReset = Ref<Node>(reset->node());
  auto play = kit::Button(actions, "PlayDLC", words::kRead, engine::Bind(detail, &ViewDLCDetail::PlayDLC));
  // The price of a pack for sale, on the button; the play word of an owned one under it.
  Node& price = play->node().AddChild("groupPrice");
  // Pinned to the end side of the play button, 16 in from its edge. As a child of the button it
  // moves and hides with it, while groupPrice lets the view hide the price alone.
  price.SetAnchors({kit::RightToLeft() ? 0.0f : 1.0f, 0.5f}, {kit::RightToLeft() ? 0.0f : 1.0f, 0.5f});
  price.SetPivot({kit::RightToLeft() ? 0.0f : 1.0f, 0.5f});
  price.SetAnchoredPosition({kit::RightToLeft() ? 16.0f : -16.0f, 0});
  price.SetSizeDelta({130, 64});
  kit::Panel(price, theme::Rgb(0x151B36, 0.5f), 32)->SetRaycastTarget(false);
  auto& priceRow = *price.Add<ui::HorizontalLayoutGroup>();
  priceRow.childAlignment = ui::Alignment::MiddleCenter;
  priceRow.spacing = 4;
  // Icon and text bring their own sizes: 36 + 4 + 80 = 120, which fits the 130 wide group. A wider
  // price text needs a wider group too.
  priceRow.controlChildWidth = priceRow.controlChildHeight = false;
  kit::Icon(price, art::Icon::Energy, 36, theme::kGold);
  auto priceText = kit::Line(price, {.size = 28, .color = theme::kGold, .bold = true}, "textPrice");
  priceText->node().SetSizeDelta({80, 50});
  kit::Digits(*priceText);
  detail->textPrice = priceText;
  detail->groupPrice = price;
  auto info = kit::Line(body, {.size = 26, .color = theme::kOnNightSoft, .align = HAlign::Center}, "textPlayInfo");
  kit::Height(info->node(), 40);
  detail->textPlayInfo = info;
  // The pack's own memories and endings.
  kit::Button(body, "OnClickMemory", words::kMemories,
              engine::Callback::Free([] { ui::Signals::Send("Common", "DLCMemory"); }), kit::ButtonStyle::Secondary);
  return Ref<Node>(root);
}

// Counters, memory grid and ending grid go into one scrolling content, so they move as a whole.
// The heading is given a name and no words; the view gets it as textTitle to write the title
// itself.
Ref<Node> BuildViewDLCMemory(Node& canvas) {
  auto page = kit::LobbyPage(canvas, "ViewDLCMemory", {.headingName = "textTitle", .spacing = theme::kSmallGap});
  Node& root = page.root();
  auto memory = root.Add<ViewDLCMemory>();
  memory->BindToView();
  memory->textTitle = page.heading;
  auto list = page.AddList(words::kNothingYet, "rect");
  memory->rect = list.scroll;
  Node& content = *list.content;

  // The counters: memories and endings side by side with a line between, or memories alone.
  Node& counters = content.AddChild("counters");
  kit::Height(counters, 64);
  // The range from and to is a share of the row's width, and with a zero size delta the label
  // fills just that part. The lambda holds counters by reference and must not outlive this
  // function.
  auto counter = [&](const char* name, float from, float to) {
    auto label = kit::Line(counters, {.size = 30, .color = theme::kGold, .bold = true, .align = HAlign::Center}, name);
    label->node().SetAnchors({from, 0}, {to, 1});
    label->node().SetSizeDelta({0, 0});
    label->node().SetAnchoredPosition({0, 0});
    return label;
  };
  memory->memoryCountFormat = kit::CountFormat(words::kMemories);
  memory->endingCountFormat = kit::CountFormat(words::kEndings);
  // Left to right, memories take 0 to 0.5 and endings 0.5 to 1. Right to left the halves swap, so
  // memories are read first either way.
  memory->textMemoryCount = counter("textMemoryCount", kit::RightToLeft() ? 0.5f : 0, kit::RightToLeft() ? 1 : 0.5f);
  memory->textEndingCount = counter("textEndingCount", kit::RightToLeft() ? 0 : 0.5f, kit::RightToLeft() ? 0.5f : 1);
  // Spans the whole row and so overlaps the pair above; the view has to show either this one or
  // the pair.
  memory->textSingleMemoryCount = counter("textSingleMemoryCount", 0, 1);
  Node& line = kit::Pinned(counters, "verticalLine", {0.5f, 0.5f}, {0, 0}, {2, 44});
  line.Add<gfx::Image>()->SetColor(theme::kNightLine);
  memory->verticalLine = Ref<Node>(line);

  Node& grid = content.AddChild("memoryGrid");
  kit::Grid(grid, {260, 260});
  memory->memoryGrid = Ref<Node>(grid);
  // The callbacks outlive this function, so they capture these Refs by value and not the local
  // references.
  Ref<Node> gridRef(grid), empty = list.empty;
  // Making a slot hides the empty notice. The grid is tested first, so the notice stays when no
  // slot can be made. Nothing here turns it on again.
  memory->listMemory.make = [gridRef, empty]() -> Ref<MemoryColCtrl> {
    if (!gridRef) return {};
    if (empty) empty->SetActive(false);
    return MemorySlot(*gridRef);
  };
  Node& endings = content.AddChild("listEnding");
  kit::Grid(endings, {396, 250});
  Ref<Node> endingsRef(endings);
  // Shares the notice with the memory grid, so a pack with endings but no memories hides it as
  // well.
  memory->listEnding.make = [endingsRef, empty]() -> Ref<EndingColCtrl> {
    if (!endingsRef) return {};
    if (empty) empty->SetActive(false);
    return EndingSlot(*endingsRef);
  };
  return Ref<Node>(root);
}

}  // namespace Vorlane::scenes
