/*
 * Builds the lobby's shop page: two tabs, a package view with a detail panel, a product list and
 * two mission banners, and a general view with a list of energy packs. The helpers make a node
 * tree and store handles to its parts in the game's control components, whose handlers the buttons
 * call. BuildViewShop puts one row in each product list to begin with; further rows come from
 * copyControl, which runs the same row builders again. Prices, quantities and package texts start
 * empty.
 */
#include "engine/gfx/Image.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "game/core/views/ImageRequireDownload.h"
#include "game/lobby/shop/ProductPackCtrl.h"
#include "game/lobby/shop/ViewShop.h"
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

constexpr float kPackRowHeight = 200;
constexpr float kBannerWidth = 300;
constexpr float kPriceWidth = 230;
constexpr float kMissionHeight = 110;

using kit::End;
using kit::Inward;
using kit::Start;

// The image keeps its aspect inside a frame inset by 6, so a 300 by 160 holder leaves 288 by 148
// for the picture. The download component sits on the image's own node and is tied to it through
// targetImage.
Ref<ImageRequireDownload> Banner(Node& parent, glm::vec2 size) {
  Node& holder = kit::Pinned(parent, "banner", {Start(), 0.5f}, {Inward(20), 0}, size);
  kit::Panel(holder, theme::kCreamDeep, 20)->SetRaycastTarget(false);
  Node& picture = holder.AddChild("picture");
  picture.Stretch({6, 6, 6, 6});
  auto image = picture.Add<gfx::Image>();
  image->SetPreserveAspect(true);
  image->SetRaycastTarget(false);
  auto download = picture.Add<ImageRequireDownload>();
  download->targetImage = image;
  return download;
}

// The price at the end of a row: a gold pill. Nothing is sold here, so it is not a button.
Ref<Label> Price(Node& row) {
  // The corner radius of 40 is half the height of 80, which makes the ends of the pill fully
  // round.
  Node& pill = kit::Pinned(row, "price", {End(), 0.5f}, {Inward(-20), 0}, {kPriceWidth, 80});
  kit::Panel(pill, theme::kGold, 40)->SetRaycastTarget(false);
  auto price = kit::Line(pill, {.size = 30, .color = theme::kInk, .bold = true, .align = HAlign::Center}, "textPrice");
  price->node().Stretch({12, 0, 12, 0});
  kit::Digits(*price);
  return price;
}

// Lays out what both kinds of row share. The price goes in through the base control, while the
// caller passes the banner field of its own control by reference, so that it is filled in place.
void PackRow(Node& row, ProductPackCtrl& control, Ref<ImageRequireDownload>& banner) {
  kit::Height(row, kPackRowHeight);
  kit::Panel(row, theme::kCream, 28)->SetRaycastTarget(false);
  banner = Banner(row, {kBannerWidth, kPackRowHeight - 40});
  control.textPrice = Price(row);
}

Ref<ProductPackCtrl> MakePackage(Node& content) {
  Node& row = content.AddChild("HorizontalPackCtrl");
  auto control = row.Add<HorizontalPackCtrl>();
  PackRow(row, *control, control->banner);
  Node& mark = kit::Pinned(row, "soldOut", {0.5f, 0.5f}, {0, 0}, {260, 70});
  mark.SetLocalEulerAngles({0, 0, 8});
  kit::Panel(mark, theme::kRose, 35)->SetRaycastTarget(false);
  kit::Line(mark, {.size = 30, .color = theme::kOnAccent, .bold = true, .align = HAlign::Center}, "label",
            words::kSoldOut)
      ->node()
      .Stretch({12, 0, 12, 0});
  control->soldOut = mark;
  // The mark starts hidden; the control keeps its handle in soldOut to show it later.
  mark.SetActive(false);
  return control;
}

Ref<ProductPackCtrl> MakeEnergyPack(Node& content) {
  Node& row = content.AddChild("EnergyPackCtrl");
  auto control = row.Add<EnergyPackCtrl>();
  PackRow(row, *control, control->banner);
  Node& amount = kit::Pinned(row, "amount", {0.5f, 0.5f}, {Inward(40), 0}, {220, 80});
  auto& line = *amount.Add<ui::HorizontalLayoutGroup>();
  line.childAlignment = ui::Alignment::MiddleCenter;
  line.spacing = 8;
  // The group places its children but does not size them, so they keep their own widths: 48 for
  // the icon, 8 of spacing and 160 for the quantity make 216, within the 220 of the holder.
  line.controlChildWidth = line.controlChildHeight = false;
  line.reverse = kit::RightToLeft();
  kit::Icon(amount, art::Icon::Energy, 48, theme::kRose);
  auto quantity =
      kit::Line(amount, {.size = 36, .color = theme::kInk, .bold = true, .align = HAlign::Center}, "textQuantity");
  quantity->node().SetSizeDelta({160, 60});
  kit::Digits(*quantity);
  control->textQuantity = quantity;
  return control;
}

// The type serves twice: it names the node, as in "MissionBanner_twitter", and is stored as
// missionType to tell the banners apart.
Ref<MissionBanner> Mission(Node& parent, const char* type, std::string_view caption) {
  Node& row = parent.AddChild(std::string("MissionBanner_") + type);
  kit::Height(row, kMissionHeight);
  // Unlike the panel of a pack row, this one stays a raycast target, because the whole row is the
  // button.
  auto backing = kit::Panel(row, theme::kNightRaised, 28);
  auto banner = row.Add<MissionBanner>();
  banner->missionType = type;
  banner->colorIncomplete = theme::kOnNightSoft;
  banner->colorComplete = theme::kGold;
  Node& icon = kit::Pinned(row, "stateIcon", {Start(), 0.5f}, {Inward(24), 0}, {60, 60});
  banner->stateIcon = kit::Icon(icon, art::Icon::Check, 60, theme::kOnNightSoft);
  banner->stateIcon->node().Stretch();
  auto state = kit::Line(row, {.size = 30, .color = theme::kOnNight}, "textState", caption);
  // Stretch takes plain left and right insets, so they are swapped by hand for right-to-left text.
  // The icon covers 24 to 84 from the starting edge and the caption begins at 110, clear of it.
  state->node().Stretch(kit::RightToLeft() ? glm::vec4(24, 0, 110, 0) : glm::vec4(110, 0, 24, 0));
  banner->textState = state;
  auto button = row.Add<ui::Button>();
  button->targetGraphic = backing;
  button->onClick.Add(engine::Bind(banner, &MissionBanner::OnClickMissionBanner));
  return banner;
}

Ref<ShopTabButtonCtrl> Tab(Node& bar, const char* type, std::string_view word) {
  Node& node = bar.AddChild(std::string("ShopTab_") + type);
  auto backing = kit::Panel(node, theme::kNightRaised, theme::kControlRadius);
  Node& cover = node.AddChild("selectedCover");
  cover.Stretch();
  // The cover lies over the backing, so it must let taps through to the graphic the button uses.
  kit::Panel(cover, theme::kRose, theme::kControlRadius)->SetRaycastTarget(false);
  kit::Line(node, {.size = 30, .color = theme::kOnNight, .bold = true, .align = HAlign::Center}, "label", word)
      ->node()
      .Stretch({16, 0, 16, 0});
  auto tab = node.Add<ShopTabButtonCtrl>();
  tab->tabType = type;
  tab->selectedCover = cover;
  auto button = node.Add<ui::Button>();
  button->targetGraphic = backing;
  button->onClick.Add(engine::Bind(tab, &ShopTabButtonCtrl::OnClickButton));
  return tab;
}

}  // namespace

Ref<Node> BuildViewShop(Node& canvas) {
  auto page = kit::LobbyPage(canvas, "ViewShop", {.headingId = words::kShop});
  Node& root = page.root();
  auto shop = root.Add<ViewShop>();
  shop->BindToView();
  Node& body = *page.body;

  Node& tabs = body.AddChild("tabButtons");
  kit::Height(tabs, theme::kControlHeight);
  auto& tabRow = *tabs.Add<ui::HorizontalLayoutGroup>();
  tabRow.spacing = theme::kGap;
  tabRow.expandChildWidth = true;
  tabRow.reverse = kit::RightToLeft();
  // A braced list is evaluated from left to right, so the package tab is also the first child in
  // the bar.
  shop->tabButtons = {Tab(tabs, "package", words::kPackages), Tab(tabs, "general", words::kStars)};

  // The package in front, told at the top of the package tab.
  Node& packages = body.AddChild("packageScrollView");
  // Starts from a height of 400 and takes a share of what the page has left over.
  kit::Height(packages, 400).flexibleHeight = 1;
  auto& packageColumn = *packages.Add<ui::VerticalLayoutGroup>();
  packageColumn.spacing = theme::kGap;
  packageColumn.expandChildWidth = true;
  Node& panel = packages.AddChild("packageDetail");
  // Room for three lines of the package in any script (Arabic lines stand taller).
  kit::Height(panel, 280);
  kit::Surface(panel, theme::kNightRaised, theme::kCornerRadius);
  auto name = kit::Line(panel, {.size = 34, .color = theme::kGold, .bold = true}, "textPackageName");
  name->node().SetAnchors({0, 1}, {1, 1});
  name->node().SetPivot({0.5f, 1});
  // The name is 140 narrower than the panel and shifted 50 towards the start, which leaves 20 free
  // at the start and 120 at the end. The info button takes up 16 to 104 from the end, so the two
  // do not meet.
  name->node().SetSizeDelta({-140, 56});
  name->node().SetAnchoredPosition({Inward(-50), -20});
  shop->textPackageName = name;
  auto info = kit::Label(panel, {.size = 28, .color = theme::kOnNight}, {}, "textPackageInfo");
  // The name ends 76 below the panel's top (20 plus 56), and this text begins at 82. Longer texts
  // shrink from size 28 down to 18.
  info->node().Stretch({32, 16, 32, 82});
  info->SetOverflow(engine::text::Overflow::Shrink);
  info->SetSizeRange(18, 28);
  shop->textPackageInfo = info;
  Node& infoButton = kit::Pinned(panel, "infoHolder", {End(), 1}, {Inward(-16), -12}, {88, 88});
  kit::IconButton(infoButton, "OnClickPackageInfo", art::Icon::Info, engine::Bind(shop, &ViewShop::OnClickPackageInfo),
                  theme::kOnNight, 88)
      ->node()
      .Stretch();

  auto packageList = kit::ScrollList(packages, words::kNoProducts, 300, "listPackageProducts");
  // Relies on ScrollList having put a LayoutElement on the scroll node. The list absorbs the spare
  // height, so the detail panel and the banners keep theirs.
  packageList.scroll->node().Get<ui::LayoutElement>()->flexibleHeight = 1;
  shop->listPackageProducts.push_back(MakePackage(*packageList.content));
  shop->listMissionBanner.push_back(Mission(packages, "twitter", {}));
  shop->listMissionBanner.push_back(Mission(packages, "review", {}));
  shop->packageScrollView = packages;

  Node& general = body.AddChild("generalScrollView");
  kit::Height(general, 400).flexibleHeight = 1;
  general.Add<ui::VerticalLayoutGroup>()->expandChildWidth = true;
  auto generalList = kit::ScrollList(general, words::kNoProducts, 400, "listGeneralProducts");
  generalList.scroll->node().Get<ui::LayoutElement>()->flexibleHeight = 1;
  shop->listGeneralProducts.push_back(MakeEnergyPack(*generalList.content));
  // The first energy row starts hidden, unlike the first package row. Rows made later through
  // copyControl are not hidden here.
  shop->listGeneralProducts.front()->node().SetActive(false);
  shop->generalScrollView = general;

  // Handles are captured rather than references to locals, so the closure can test them each time
  // it is called.
  Ref<Node> packageContent = packageList.content, generalContent = generalList.content;
  shop->copyControl = [packageContent, generalContent](ProductPackCtrl& first) -> Ref<ProductPackCtrl> {
    // The given control only decides the kind of row by its dynamic type; none of its contents are
    // copied. The new row is added under the matching list and returned, and it is null when that
    // list's content is gone.
    if (dynamic_cast<EnergyPackCtrl*>(&first)) return generalContent ? MakeEnergyPack(*generalContent) : nullptr;
    return packageContent ? MakePackage(*packageContent) : nullptr;
  };
  return Ref<Node>(root);
}

}  // namespace Vorlane::scenes
