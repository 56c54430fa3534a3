/*
 * Builds the general popups (messages, confirmations, alerts, rewards, items) as kit cards and
 * registers a builder for them under their popup keys. A builder takes the layer, makes a card,
 * adds texts, pictures and answers to it, and returns the card's root. The texts of a call go to
 * the popup's labels in the order in which the labels were added, so the order of Text and
 * push_back calls is part of what callers rely on. RegisterSystemPopups is the one entry point,
 * and it brings in the story popups too.
 */
#include "engine/gfx/Image.h"
#include "engine/scene/Node.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Popups.h"
#include "game/core/PopupKeys.h"
#include "game/core/views/PopupConfirm.h"
#include "scenes/Builders.h"
#include "scenes/Words.h"
#include "scenes/kit/Kit.h"

namespace Vorlane::scenes {
namespace {

using engine::Node;
using engine::Ref;

// Shared by the popups that close by themselves; the illustration card adds half a second to it.
constexpr float kAlertSeconds = 2.5f;
constexpr float kBigCardWidth = 840;
// A minimum, not a fixed height: a short message still leaves the big card tall.
constexpr float kBigMessageHeight = 260;

// A string_view does not turn into a std::string implicitly, so the copy that Register takes is
// made here.
std::string Key(std::string_view key) { return std::string(key); }

// A label that takes the call's next text but shows nothing: a value that the popup only carries.
void Carried(kit::Card& card) {
  // The label has to exist even though it is hidden: it holds a place in the order of the texts,
  // and without it the carried value would have no label to go to.
  auto label = card.Text();
  label->node().SetActive(false);
}

// An icon centred in its own row of a column, at its own size.
void RowIcon(Node& column, art::Icon icon, float size, glm::vec4 color) {
  Node& row = column.AddChild("iconRow");
  // The icon is pinned to the row's centre rather than laid out by it, so the row has to state its
  // own height. With minimum and preferred equal, a tight column cannot squeeze the row below the
  // icon.
  auto element = row.Add<engine::ui::LayoutElement>();
  element->preferredHeight = element->minHeight = size;
  auto image = kit::Icon(row, icon, size, color);
  image->SetRaycastTarget(false);
  image->node().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  image->node().SetAnchoredPosition({0, 0});
}

void MinHeight(Node& node, float height) {
  // An element that is already on the node is reused, so the node does not end up with two that
  // disagree; its preferred height is left as it was.
  auto element = node.Get<engine::ui::LayoutElement>();
  if (!element) element = node.Add<engine::ui::LayoutElement>();
  element->minHeight = height;
}

// One button that closes: the one-button messages.
Ref<Node> OneButton(Node& layer, std::string_view key) {
  // Serves two keys with the same layout. The button reports 0, the number that the positive
  // answers of the confirm popups use too.
  auto card = kit::PopupCard(layer, {.key = key});
  card.Text();
  card.Answer("positive", words::kOk, true, 0);
  return card.root;
}

// The confirm popups: "No" on the left, and on the right the plain "Yes" or, when the call asks for a
// price, the price with the energy icon (the call's second text).
Ref<Node> Confirm(Node& layer, std::string_view key, bool big) {
  // `big` changes only the card's width and the least height of the message. The answers report 1
  // for "No" and 0 for "Yes", whatever their place on the card.
  auto card = kit::PopupCard(layer, {.key = key, .width = big ? kBigCardWidth : theme::kCardWidth});
  auto message = card.Text();
  if (big) MinHeight(message->node(), kBigMessageHeight);
  card.Answer("negative", words::kNo, false, 1);
  auto positive = card.Answer("positive", words::kYes, true, 0);
  auto script = card.root->Add<PopupConfirm>();
  // Looked up before the pay group is added: at this point the button holds just its "Yes" label,
  // while later the search could also meet the price label below it.
  script->textPositive = positive->node().GetInChildren<engine::text::Label>(true);

  // The pay group lies inside the positive button, over the plain "Yes". PopupConfirm gets both,
  // the label as textPositive and the group as payGroup, so that it can show one or the other.
  Node& pay = positive->node().AddChild("payGroup");
  pay.Stretch({20, 0, 20, 0});
  auto& row = *pay.Add<engine::ui::HorizontalLayoutGroup>();
  row.spacing = theme::kSmallGap;
  row.childAlignment = engine::ui::Alignment::MiddleCenter;
  kit::Icon(pay, art::Icon::Energy, 48, theme::kGold)->SetRaycastTarget(false);
  auto price = kit::Label(pay, theme::kButtonText, {}, "price");
  price->SetWrap(false);
  // This label is made with kit::Label and not with card.Text, so it is added to the popup's list
  // by hand. Coming after the message, it is the second: a call with the texts "Open it?" and "30"
  // puts 30 beside the energy icon.
  card.popup->labels.push_back(price);
  script->payGroup = pay;
  return card.root;
}

// Like Confirm, but the wording of the positive button comes from the call, and there is no price
// and no PopupConfirm script.
Ref<Node> CustomConfirm(Node& layer, std::string_view key, bool big) {
  auto card = kit::PopupCard(layer, {.key = key, .width = big ? kBigCardWidth : theme::kCardWidth});
  auto message = card.Text();
  if (big) MinHeight(message->node(), kBigMessageHeight);
  card.Answer("negative", words::kNo, false, 1);
  auto positive = card.Answer("positive", {}, true, 0);
  // The button is made with an empty word id, and its label joins the list after the message. So
  // the first text is the question and the second is what the button says.
  card.popup->labels.push_back(positive->node().GetInChildren<engine::text::Label>(true));
  return card.root;
}

// An alert that a tap or time closes.
Ref<Node> Alert(Node& layer, std::string_view key) {
  auto card = kit::PopupCard(layer, {.key = key, .dismissOnTap = true, .autoCloseSeconds = kAlertSeconds});
  card.Text();
  return card.root;
}

constexpr theme::TextStyle kQuantityText{
    .size = 60, .color = theme::kGoldDeep, .bold = true, .align = engine::text::HAlign::Center};

// What was received: the amount large in gold above the message; the energy form goes by itself.
Ref<Node> Received(Node& layer, std::string_view key, bool energy) {
  // The energy form has no title and no button, and closes on a tap or after kAlertSeconds. The
  // other form has a title and waits for its OK button.
  auto card = energy ? kit::PopupCard(layer, {.key = key, .dismissOnTap = true, .autoCloseSeconds = kAlertSeconds})
                     : kit::PopupCard(layer, {.key = key, .titleId = words::kReceived});
  Node& amount = card.body->AddChild("amount");
  auto& row = *amount.Add<engine::ui::HorizontalLayoutGroup>();
  row.spacing = theme::kSmallGap;
  row.childAlignment = engine::ui::Alignment::MiddleCenter;
  amount.Add<engine::ui::LayoutElement>()->preferredHeight = 96;
  kit::Icon(amount, energy ? art::Icon::Energy : art::Icon::Gift, 72, theme::kGold)->SetRaycastTarget(false);
  auto quantity = kit::Label(amount, kQuantityText, {}, "quantity");
  quantity->SetWrap(false);
  quantity->SetOverflow(engine::text::Overflow::Shrink);
  auto size = quantity->node().Add<engine::ui::LayoutElement>();
  // The width is fixed, so a long amount does not widen the row. With wrapping off and Shrink on,
  // it gets smaller on one line instead.
  size->preferredWidth = 150;
  // The amount reads from the icon outwards, digits left to right in every language.
  quantity->SetRightToLeft(false);
  quantity->SetAlignment(engine::text::HAlign::Left, engine::text::VAlign::Middle);
  size->preferredHeight = 90;
  // Must come before card.Text() below: the amount is the call's first text and the message its
  // second. Swapped, the message would land in the narrow gold label.
  card.popup->labels.push_back(quantity);
  card.Text();
  if (!energy) card.Answer("positive", words::kOk, true, kit::ui::Popup::kNoAction);
  return card.root;
}

// A message inside a story; its control word rides along unseen. The negative form is in rose.
Ref<Node> GameMessage(Node& layer, std::string_view key, bool negative) {
  // There is no button and no closing time here, so the tap is what the card itself offers for
  // closing it.
  auto card = kit::PopupCard(layer, {.key = key, .dismissOnTap = true});
  if (negative) RowIcon(*card.body, art::Icon::Lock, 64, theme::kRoseDeep);
  card.Text(negative ? theme::TextStyle{.size = 34, .color = theme::kRoseDeep, .align = engine::text::HAlign::Center}
                     : theme::kBodyText);
  // Added after the visible message, so the control word is the call's second text.
  Carried(card);
  return card.root;
}

constexpr float kItemPictureSize = 180;

// An item shown before it is used: its picture, its name or the offer, and a line below. A key item
// is only told of; a gift asks whether to give it.
Ref<Node> ItemConfirm(Node& layer, std::string_view key, bool isKey) {
  // The call fills one picture and two texts: the bold line first, then the plain line below it.
  // `isKey` decides only the answers: a single OK that reports 0, or "No" with 1 and "Yes" with 0.
  auto card = kit::PopupCard(layer, {.key = key});
  Node& row = card.body->AddChild("pictureRow");
  auto element = row.Add<engine::ui::LayoutElement>();
  element->preferredHeight = element->minHeight = kItemPictureSize;
  Node& picture = row.AddChild("picture");
  picture.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  picture.SetSizeDelta({kItemPictureSize, kItemPictureSize});
  auto image = picture.Add<engine::gfx::Image>();
  // Keeps a picture that is not square in proportion inside the 180 by 180 frame.
  image->SetPreserveAspect(true);
  image->SetRaycastTarget(false);
  // No sprite is set here; the image joins the popup's own list, as the labels do for texts.
  card.popup->images.push_back(image);
  card.Text(theme::TextStyle{.size = 36, .color = theme::kInk, .bold = true, .align = engine::text::HAlign::Center});
  card.Text();
  if (isKey) {
    card.Answer("positive", words::kOk, true, 0);
  } else {
    card.Answer("negative", words::kNo, false, 1);
    card.Answer("positive", words::kYes, true, 0);
  }
  return card.root;
}

// The title is a fixed word, so the call's first text is the bold line under the check mark. The
// card closes on a tap or after 2.5 + 0.5 = 3 seconds.
Ref<Node> IllustAchievement(Node& layer) {
  auto card = kit::PopupCard(layer, {.key = popup_key::kIllustAchievement,
                                     .titleId = words::kNewIllustration,
                                     .dismissOnTap = true,
                                     .autoCloseSeconds = kAlertSeconds + 0.5f});
  RowIcon(*card.body, art::Icon::Check, 64, theme::kRose);
  card.Text(theme::TextStyle{.size = 38, .color = theme::kInk, .bold = true, .align = engine::text::HAlign::Center});
  return card.root;
}

}  // namespace

// Several keys share a builder and differ only in the flag passed to it. The key appears twice in
// an entry, once for Register and once for the card, and the two must be the same, or the card
// would carry another popup's key. A new popup needs its builder above and an entry here.
void RegisterSystemPopups() {
  using engine::ui::Popups;
  Popups::Register(Key(popup_key::kOneButton), [](Node& layer) { return OneButton(layer, popup_key::kOneButton); });
  Popups::Register(Key(popup_key::kOneButtonCallback),
                   [](Node& layer) { return OneButton(layer, popup_key::kOneButtonCallback); });
  Popups::Register(Key(popup_key::kConfirm), [](Node& layer) { return Confirm(layer, popup_key::kConfirm, false); });
  Popups::Register(Key(popup_key::kBigConfirm),
                   [](Node& layer) { return Confirm(layer, popup_key::kBigConfirm, true); });
  Popups::Register(Key(popup_key::kCustomConfirm),
                   [](Node& layer) { return CustomConfirm(layer, popup_key::kCustomConfirm, false); });
  Popups::Register(Key(popup_key::kCustomBigConfirm),
                   [](Node& layer) { return CustomConfirm(layer, popup_key::kCustomBigConfirm, true); });
  Popups::Register(Key(popup_key::kAutoDestroy), [](Node& layer) { return Alert(layer, popup_key::kAutoDestroy); });
  Popups::Register(Key(popup_key::kPrimeCurrencyGet),
                   [](Node& layer) { return Received(layer, popup_key::kPrimeCurrencyGet, true); });
  Popups::Register(Key(popup_key::kResourceGet),
                   [](Node& layer) { return Received(layer, popup_key::kResourceGet, false); });
  Popups::Register(Key(popup_key::kGameMessage),
                   [](Node& layer) { return GameMessage(layer, popup_key::kGameMessage, false); });
  Popups::Register(Key(popup_key::kGameMessageNegative),
                   [](Node& layer) { return GameMessage(layer, popup_key::kGameMessageNegative, true); });
  Popups::Register(Key(popup_key::kIllustAchievement), [](Node& layer) { return IllustAchievement(layer); });
  Popups::Register(Key(popup_key::kKeyItemConfirm),
                   [](Node& layer) { return ItemConfirm(layer, popup_key::kKeyItemConfirm, true); });
  Popups::Register(Key(popup_key::kPresentConfirm),
                   [](Node& layer) { return ItemConfirm(layer, popup_key::kPresentConfirm, false); });
  // Keeps the story popups within this one call, so a caller of this function need not register
  // them separately.
  RegisterStoryPopups();
}

}  // namespace Vorlane::scenes
