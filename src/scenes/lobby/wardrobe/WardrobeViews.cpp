/*
 * Builds the wardrobe page, the costume purchase popup and the popup that changes the main
 * character. Each builder assembles a node tree, hands the parts to a game component and returns
 * the root; the component's handlers then answer the buttons. The page and the character popup
 * both make their toggles from StoryManager's DictLobbyCostume, one for each key. Costume slots
 * are not built with the page: its list calls a stored factory when it needs one. The popups are
 * built through ui::Popups, once RegisterWardrobePopups has registered their builders.
 */
#include "scenes/lobby/wardrobe/WardrobeViews.h"

#include "engine/gfx/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Popups.h"
#include "engine/ui/Toggle.h"
#include "game/core/PopupKeys.h"
#include "game/core/SystemManager.h"
#include "game/core/views/ImageRequireDownload.h"
#include "game/lobby/wardrobe/ViewCostume.h"
#include "game/story/StoryManager.h"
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

// With the icon's insets, a cell of 186 by 236 leaves 162 by 168 for the costume picture.
constexpr glm::vec2 kDressCell{186, 236};
constexpr float kPanelHeight = 800;
// Shared by the cell size, the height of the page's toggle strip and the corner radius of the
// pills, so they change together.
constexpr float kToggleHeight = 88;
// Five characters to a row across the panel.
constexpr glm::vec2 kToggleCell{140, kToggleHeight};

// Builds one costume slot and returns it inactive, with its worn and locked marks hidden as well.
// Whoever asks for the slot has to fill it and switch it on.
Ref<CustomDressItem> DressSlot(Node& grid) {
  Node& slot = grid.AddChild("CustomDressItem");
  auto backing = kit::Panel(slot, theme::kNightRaised, 24);
  auto item = slot.Add<CustomDressItem>();

  Node& icon = slot.AddChild("iconImage");
  // The 56 at the bottom is kept free for the name, which is 50 high and stands 4 above the edge,
  // so it ends at 54.
  icon.Stretch({12, 56, 12, 12});
  auto image = icon.Add<gfx::Image>();
  image->SetPreserveAspect(true);
  image->SetRaycastTarget(false);
  auto download = icon.Add<ImageRequireDownload>();
  download->targetImage = image;
  item->iconImage = download;

  auto name = kit::Label(slot, {.size = 22, .color = theme::kOnNight, .align = HAlign::Center}, {}, "textName");
  name->node().SetAnchors({0, 0}, {1, 0});
  name->node().SetPivot({0.5f, 0});
  name->node().SetSizeDelta({-12, 50});
  name->node().SetAnchoredPosition({0, 4});
  name->SetWrap(false);
  name->SetOverflow(engine::text::Overflow::Shrink);
  name->SetSizeRange(14, 22);
  item->textName = name;

  // Worn: a rose tint with a check; locked: a veil with a lock.
  Node& worn = slot.AddChild("activeBox");
  worn.Stretch();
  kit::Panel(worn, glm::vec4(theme::kRose.r, theme::kRose.g, theme::kRose.b, 0.3f), 24)->SetRaycastTarget(false);
  Node& check = worn.AddChild("check");
  // The same value is used as anchor and pivot, which puts the check in the top corner at the end
  // of the reading direction: the right one normally, the left one for right-to-left text. The
  // offset of 8 changes sign with it, so that it always points into the slot.
  float end = kit::RightToLeft() ? 0.0f : 1.0f;
  check.SetAnchors({end, 1}, {end, 1});
  check.SetPivot({end, 1});
  check.SetAnchoredPosition({kit::RightToLeft() ? 8.0f : -8.0f, -8});
  check.SetSizeDelta({44, 44});
  kit::Panel(check, theme::kRose, 22)->SetRaycastTarget(false);
  kit::Icon(check, art::Icon::Check, 30, theme::kOnAccent)->node().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  worn.SetActive(false);
  item->activeBox = Ref<Node>(worn);

  Node& lock = slot.AddChild("lockBox");
  lock.Stretch();
  // The veil lets taps through, so tapping a locked costume still reaches OnClickDressItem.
  kit::Panel(lock, theme::Rgb(0x0A0D22, 0.55f), 24)->SetRaycastTarget(false);
  kit::Icon(lock, art::Icon::Lock, 48, theme::kOnNight)->node().SetAnchors({0.5f, 0.55f}, {0.5f, 0.55f});
  lock.SetActive(false);
  item->lockBox = Ref<Node>(lock);

  auto button = slot.Add<ui::Button>();
  button->targetGraphic = backing;
  button->onClick.Add(engine::Bind(item, &CustomDressItem::OnClickDressItem));
  slot.SetActive(false);
  return item;
}

// A character's toggle of the wardrobe: its name on a pill whose outline lights while it is chosen.
Ref<SpeakerToggle> Toggle(Node& row, ui::ToggleGroup& group, const std::string& speaker) {
  Node& node = row.AddChild("SpeakerToggle");
  // The node stays inactive until its fields, its group and its handler are set, so nothing that
  // runs on activation meets a half-built toggle.
  node.SetActive(false);
  kit::Panel(node, theme::kNightRaised, kToggleHeight / 2);
  auto toggle = node.Add<SpeakerToggle>();
  toggle->speaker = speaker;
  toggle->isCostume = true;
  Node& outline = node.AddChild("outLine");
  outline.Stretch();
  auto line = outline.Add<gfx::Image>();
  line->SetRaycastTarget(false);
  line->SetColor(theme::kRose);
  // Both states use the same rose colour and differ in the thickness of the ring: 0.012 for the
  // common one and 0.05 for the chosen one. The thin ring is the starting state.
  toggle->commonLine = art::Ring(0.012f);
  toggle->selectedOutLine = art::Ring(0.05f);
  toggle->outLine = line;
  line->SetSprite(toggle->commonLine);
  auto name =
      kit::Label(node, {.size = 28, .color = theme::kOnNight, .bold = true, .align = HAlign::Center}, {}, "textName");
  name->node().Stretch({14, 0, 14, 0});
  name->SetWrap(false);
  name->SetOverflow(engine::text::Overflow::Shrink);
  name->SetSizeRange(16, 28);
  // Without a StoryManager the raw speaker key is shown instead of the nametag name.
  name->SetText(StoryManager::main ? StoryManager::main->GetNametagName(speaker) : speaker);
  toggle->textName = name;
  auto ui = node.Add<ui::Toggle>();
  ui->SetGroup(&group);
  // One handler serves both directions: true leads to OnToggle, false to OffToggle. The captured
  // handle is tested first, because the toggle may be gone by the time the event arrives.
  ui->onValueChanged.Add(engine::Action<bool>(node, [toggle](bool on) {
    if (!toggle) return;
    on ? toggle->OnToggle() : toggle->OffToggle();
  }));
  toggle->uiToggle = ui;
  node.SetActive(true);
  return toggle;
}

// Creates the visible parts first and the PopupBuyDress component after them, so that its fields
// can be filled in one go before InitPopup.
Ref<Node> BuildBuyDress(Node& layer) {
  auto card = kit::PopupCard(layer, {.key = popup_key::kBuyDress, .titleId = words::kWardrobe, .closeButton = true});
  Node& body = *card.body;
  Node& preview = body.AddChild("previewImage");
  auto size = preview.Add<ui::LayoutElement>();
  // Minimum and preferred height are both 420, so the card's layout cannot squeeze the preview
  // when space is short. The picture inside is inset by 16 and gets 388 of it.
  size->preferredHeight = size->minHeight = 420;
  kit::Panel(preview, theme::kCreamDeep, 24)->SetRaycastTarget(false);
  Node& picture = preview.AddChild("picture");
  picture.Stretch({16, 16, 16, 16});
  auto image = picture.Add<gfx::Image>();
  image->SetPreserveAspect(true);
  image->SetRaycastTarget(false);
  auto download = picture.Add<ImageRequireDownload>();
  download->targetImage = image;

  auto name =
      kit::Label(body, {.size = 36, .color = theme::kInk, .bold = true, .align = HAlign::Center}, {}, "textName");
  name->node().Add<ui::LayoutElement>()->preferredHeight = 56;
  name->SetWrap(false);
  name->SetOverflow(engine::text::Overflow::Shrink);
  name->SetSizeRange(22, 36);

  Node& bonus = body.AddChild("groupAbility");
  bonus.Add<ui::LayoutElement>()->preferredHeight = 60;
  auto& bonusRow = *bonus.Add<ui::HorizontalLayoutGroup>();
  bonusRow.childAlignment = ui::Alignment::MiddleCenter;
  bonusRow.spacing = theme::kSmallGap;
  // The group leaves sizes alone, which is why the word and the percentage get theirs by hand
  // below.
  bonusRow.controlChildWidth = bonusRow.controlChildHeight = false;
  bonusRow.reverse = kit::RightToLeft();
  auto bonusWord = kit::Label(bonus, {.size = 28, .color = theme::kInkSoft}, words::kCostumeBonus, "word");
  bonusWord->node().SetSizeDelta({300, 56});
  bonusWord->SetWrap(false);
  bonusWord->SetOverflow(engine::text::Overflow::Shrink);
  auto percent = kit::Label(bonus, {.size = 28, .color = theme::kRose, .bold = true}, {}, "textAbilityPercent");
  percent->node().SetSizeDelta({160, 56});
  percent->SetWrap(false);
  percent->SetOverflow(engine::text::Overflow::Shrink);
  // Keeps the number and its sign in left-to-right order even when the interface runs the other
  // way.
  percent->SetRightToLeft(false);

  Node& price = body.AddChild("price");
  price.Add<ui::LayoutElement>()->preferredHeight = 64;
  Node& priceRow = price.AddChild("priceRow");
  // The price row and the message that the costume can't be bought both fill this strip of 64, one
  // over the other. They are alternatives: the popup holds separate handles to the icon, the
  // amount and the message so that it can switch them.
  priceRow.Stretch();
  // This row is not reversed for right-to-left text, unlike the bonus row: the icon stays to the
  // left of the amount.
  auto& row = *priceRow.Add<ui::HorizontalLayoutGroup>();
  row.childAlignment = ui::Alignment::MiddleCenter;
  row.spacing = 8;
  row.controlChildWidth = row.controlChildHeight = false;
  auto icon = kit::Icon(priceRow, art::Icon::Energy, 40, theme::kRose);
  auto amount = kit::Label(priceRow, {.size = 34, .color = theme::kInk, .bold = true}, {}, "textPrice");
  amount->node().SetSizeDelta({160, 60});
  amount->SetWrap(false);
  amount->SetOverflow(engine::text::Overflow::Shrink);
  amount->SetRightToLeft(false);
  auto cant =
      kit::Label(price, {.size = 28, .color = theme::kInkSoft, .align = HAlign::Center}, "6613", "textCantPurchase");
  cant->node().Stretch();
  cant->SetOverflow(engine::text::Overflow::Shrink);
  cant->SetSizeRange(18, 28);

  auto popup = card.root->Add<PopupBuyDress>();
  popup->previewImage = download;
  popup->textName = name;
  popup->groupAbility = Ref<Node>(bonus);
  popup->textAbilityPercent = percent;
  popup->textPrice = amount;
  popup->priceIcon = Ref<Node>(icon->node());
  popup->textCantPurchase = Ref<Node>(cant->node());
  kit::Button(*card.footer, "OnClickBuy", words::kBuy, engine::Bind(popup, &PopupBuyDress::OnClickBuy),
              kit::ButtonStyle::Gold);
  // Comes last, when every field above is filled and the buy button stands in the footer.
  popup->InitPopup();
  return card.root;
}

// Who stands in the lobby: a toggle a character; choosing one shows that character at once, and the
// button makes the choice the main one, the one the lobby greets the player with.
Ref<Node> BuildCharacterChange(Node& layer) {
  auto card = kit::PopupCard(
      layer, {.key = PopupCharacterChange::kPopupKey, .titleId = words::kMainCharacter, .closeButton = true});
  auto popup = card.root->Add<PopupCharacterChange>();
  Node& toggles = card.body->AddChild("listToggle");
  kit::Grid(toggles, kToggleCell).childAlignment = ui::Alignment::MiddleCenter;
  // The grid grows with its rows: at five toggles to a row, a sixth character adds a second row
  // and the height follows. On the wardrobe page the strip has a fixed preferred height instead.
  toggles.Add<ui::ContentSizeFitter>()->vertical = ui::ContentSizeFitter::Fit::PreferredSize;
  auto group = toggles.Add<ui::ToggleGroup>();
  // Both the manager and its dictionary may be null; the popup is then built without toggles.
  if (StoryManager::main && StoryManager::main->DictLobbyCostume)
    for (auto& [speaker, costume] : *StoryManager::main->DictLobbyCostume)
      popup->listToggle.push_back(Toggle(toggles, *group, speaker));
  // The pills stand on night in the wardrobe; on the cream card they keep their night backing.
  kit::Button(*card.footer, "positive", words::kSetMain, engine::Callback(*popup, [popup] {
    if (!popup) return;
    popup->ChangeMainCharacter();
    if (auto box = popup->node().Get<ui::Popup>()) box->Close();
  }));
  return card.root;
}

}  // namespace

Ref<Node> BuildViewCostume(Node& canvas) {
  auto view = kit::Screen(canvas, "ViewCostume", ui::ViewAnimation::Fade);
  Node& root = view->node();
  // The standing character shows above the wardrobe's panel.
  root.Get<gfx::Image>()->SetColor({0, 0, 0, 0});
  // The clear background must not catch taps either, so that the area above the panel stays open
  // to what lies behind it.
  root.Get<gfx::Image>()->SetRaycastTarget(false);
  auto wardrobe = root.Add<ViewCostume>();
  wardrobe->BindToView();

  Node& panel = root.AddChild("panel");
  panel.SetAnchors({0, 0}, {1, 0});
  panel.SetPivot({0.5f, 0});
  // With anchors at both sides, a negative width delta means margins: the panel is one kMargin
  // short on the left and on the right. Its bottom edge stands a gap above the lobby's tabs.
  panel.SetSizeDelta({-2 * theme::kMargin, kPanelHeight});
  panel.SetAnchoredPosition({0, kLobbyTabHeight + theme::kGap});
  kit::Surface(panel, theme::Rgb(0x151B36, 0.92f), theme::kCornerRadius);
  auto& column = *panel.Add<ui::VerticalLayoutGroup>();
  column.padding = {28, 28, 28, 28};
  column.spacing = theme::kSmallGap;
  column.expandChildWidth = true;

  auto heading = kit::Label(panel, {.size = 38, .color = theme::kOnNight, .bold = true}, words::kWardrobe, "title");
  heading->node().Add<ui::LayoutElement>()->preferredHeight = 60;
  heading->SetWrap(false);
  heading->SetOverflow(engine::text::Overflow::Shrink);
  heading->SetSizeRange(24, 38);

  // One toggle a character with a profile, so every character's costumes can be reached.
  Node& toggles = panel.AddChild("listSpeakerToggle");
  toggles.Add<ui::LayoutElement>()->preferredHeight = kToggleHeight;
  kit::Grid(toggles, kToggleCell).childAlignment = ui::Alignment::MiddleCenter;
  auto group = toggles.Add<ui::ToggleGroup>();
  if (StoryManager::main && StoryManager::main->DictLobbyCostume)
    for (auto& [speaker, costume] : *StoryManager::main->DictLobbyCostume)
      wardrobe->listSpeakerToggle.push_back(Toggle(toggles, *group, speaker));

  auto list = kit::ScrollList(panel, words::kNothingYet, 360, "listCostume");
  // The list takes the height that the heading, the toggles and the button leave in the panel.
  list.scroll->node().Get<ui::LayoutElement>()->flexibleHeight = 1;
  Node& grid = list.content->AddChild("grid");
  kit::Grid(grid, kDressCell);
  Ref<Node> gridRef(grid);
  Ref<Node> empty = list.empty;
  // Called for each new slot, not while the page is built. It returns an empty handle if the grid
  // is gone. The note for an empty list is hidden as soon as a slot is made; it is tested
  // separately, so a missing note does not prevent the slot.
  wardrobe->listCostume.make = [gridRef, empty]() -> Ref<CustomDressItem> {
    if (!gridRef) return {};
    if (empty) empty->SetActive(false);
    return DressSlot(*gridRef);
  };

  kit::Button(panel, "OnClickSetMain", words::kSetMain, engine::Bind(wardrobe, &ViewCostume::OnClickSetMain));
  return Ref<Node>(root);
}

// Nothing is built here, only the builders are stored. The keys must be the ones the builders pass
// to PopupCard, and the call has to come before either popup is opened by its key.
void RegisterWardrobePopups() {
  ui::Popups::Register(std::string(popup_key::kBuyDress), BuildBuyDress);
  ui::Popups::Register(std::string(PopupCharacterChange::kPopupKey), BuildCharacterChange);
}

}  // namespace Vorlane::scenes
