/*
 * Builds the lobby's popup cards: settings, account, coupon, nickname, notice list and notice
 * detail. Each builder makes a card on the given layer, puts a controller component on the card's
 * root, then creates the widgets, stores them in the controller's fields and binds the buttons to
 * its methods. The controller has to come first because the bindings refer to it. Labels made with
 * an empty word id stay blank here, and their text is set through those fields.
 * RegisterLobbyPopups hands each builder to ui::Popups under its popup key.
 */
#include <array>
#include <string>

#include "engine/gfx/Image.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Popups.h"
#include "game/core/PopupKeys.h"
#include "game/core/views/ImageRequireDownload.h"
#include "game/lobby/notices/PopupNotice.h"
#include "game/lobby/settings/MainMore.h"
#include "game/lobby/settings/PopupAccount.h"
#include "game/lobby/settings/PopupCoupon.h"
#include "game/lobby/settings/PopupGameName.h"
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

constexpr float kSettingsListHeight = 1080;
constexpr float kNoticeListHeight = 760;
// NoticeRow adds 70 to this for the whole row, 260 in all. The banner starts 12 below the top and
// ends at 202, which leaves 58 at the bottom for the extra line.
constexpr float kBannerHeight = 190;
// The order here is the order of the cells in the drop-down. Each code also picks the font and the
// displayed name of its cell, so a new code needs support in theme::FontFor and
// MainMore::LanguageName as well.
constexpr std::array<const char*, 7> kLanguages{"KO", "EN", "JA", "ES", "MS", "RU", "AR"};
const glm::vec4 kGoogleGreen = theme::Rgb(0x2E9E6A);

// A string_view does not turn into a std::string by itself, so the copy is spelled out once here.
std::string Key(std::string_view key) { return std::string(key); }

// A row of a card: a word at the start and, at the end, what the caller puts there.
Node& LineRow(Node& parent, const char* name, std::string_view wordId, float height = theme::kControlHeight) {
  Node& row = parent.AddChild(name);
  kit::Height(row, height);
  kit::Panel(row, theme::kCreamDeep, 24)->SetRaycastTarget(false);
  auto& group = *row.Add<ui::HorizontalLayoutGroup>();
  group.padding = {28, 16, 8, 8};
  group.spacing = theme::kSmallGap;
  group.childAlignment = ui::Alignment::MiddleLeft;
  group.controlChildWidth = group.controlChildHeight = true;
  // In a right-to-left language the children run the other way, so callers add them in reading
  // order (word, value, button) and need no case of their own.
  group.reverse = kit::RightToLeft();
  // With an empty id the row gets no word at all, and the value starts at the row's edge, as in
  // the user id and episode rows.
  if (!wordId.empty()) {
    auto word = kit::Label(row, {.size = 30, .color = theme::kInkSoft}, wordId, "word");
    // The same preferred width in each row lines the values up under one another. A long
    // translation stays on one line and shrinks from 30 down to 18 instead of pushing the value
    // aside.
    word->node().Add<ui::LayoutElement>()->preferredWidth = 200;
    word->SetWrap(false);
    word->SetOverflow(engine::text::Overflow::Shrink);
    word->SetSizeRange(18, 30);
  }
  return row;
}

// Makes the blank label that the controller fills in later. Its flexible width takes what the word
// and the button leave over, which keeps the button at the row's end. The style's size is the
// upper bound for shrinking and 18 the lower, so a style passed here should not be smaller than
// 18.
Ref<engine::text::Label> RowValue(Node& row, const char* name,
                                  const theme::TextStyle& style = {.size = 32, .color = theme::kInk, .bold = true}) {
  auto value = kit::Label(row, style, {}, name);
  value->node().Add<ui::LayoutElement>()->flexibleWidth = 1;
  value->SetWrap(false);
  value->SetOverflow(engine::text::Overflow::Shrink);
  value->SetSizeRange(18, style.size);
  return value;
}

Ref<ui::Button> SmallButton(Node& row, const char* name, std::string_view word, engine::Callback action,
                            kit::ButtonStyle style = kit::ButtonStyle::Quiet) {
  auto button = kit::Button(row, name, word, std::move(action), style);
  // The layout element is fetched, not added: this relies on kit::Button having put one on the
  // node, and there is no check for a missing one.
  auto size = button->node().Get<ui::LayoutElement>();
  // In a crowded row the button may give up 40 units of width, from 200 down to 160, before it
  // stops shrinking. Its height has no such play, as minimum and preferred are both 76.
  size->preferredWidth = 200;
  size->minWidth = 160;
  size->preferredHeight = size->minHeight = 76;
  return button;
}

// --- the settings

Ref<Node> BuildSettings(Node& layer) {
  auto card = kit::PopupCard(layer, {.key = popup_key::kSetting, .titleId = words::kSettings, .closeButton = true});
  auto more = card.root->Add<MainMore>();
  // The two state words are looked up while the card is built, so they are in the language of that
  // moment; a card kept through a language change would still hold the old ones.
  more->wordOn = kit::Text(words::kOn);
  more->wordOff = kit::Text(words::kOff);
  auto list = kit::ScrollList(*card.body, words::kSettings, kSettingsListHeight, "settingsList");
  Node& column = *list.content;

  Node& name = LineRow(column, "nameRow", words::kName);
  more->textGameName = RowValue(name, "textGameName");
  // The name is text the player chose, so markup is off: a name such as <b>Al</b> shows with its
  // brackets instead of turning bold.
  more->textGameName->SetRichText(false);
  SmallButton(name, "OnClickGameName", words::kChange, engine::Bind(more, &MainMore::OnClickGameName));

  Node& uid = LineRow(column, "uidRow", {});
  more->textUID = RowValue(uid, "textUID", {.size = 28, .color = theme::kInk});
  // The id reads from left to right even when the interface is in Arabic.
  more->textUID->SetRightToLeft(false);
  SmallButton(uid, "OnClickCopyUID", words::kCopy, engine::Bind(more, &MainMore::OnClickCopyUID));

  Node& reading = LineRow(column, "episodeRow", {});
  more->textCurrentEpisode = RowValue(reading, "textCurrentEpisode", {.size = 28, .color = theme::kInk});
  // The reader's level: its taps are counted, as the version's are.
  more->textCurrentEpisode->SetRaycastTarget(true);
  // The value label is itself the button here, which is why it had to be made a raycast target
  // first.
  more->textCurrentEpisode->node().Add<ui::Button>()->onClick.Add(engine::Bind(more, &MainMore::OnClickLevel));

  Node& account = LineRow(column, "accountRow", words::kAccount);
  // Children are laid out in the order they are added, so the icon has to be made before the value
  // to stand between it and the word.
  auto icon = kit::Icon(account, art::Icon::Play, 48, kGoogleGreen);
  more->linkIcon = icon;
  // Both sprites are handed over so that the controller can change linkIcon without knowing the
  // art functions. The icon starts as the Play one.
  more->spriteGooglePlay = art::IconSprite(art::Icon::Play);
  more->spriteApple = art::Disc();
  more->textLink = RowValue(account, "textLink");
  SmallButton(account, "OnClickAccount", words::kAccount, engine::Bind(more, &MainMore::OnClickAccount),
              kit::ButtonStyle::Primary);

  Node& language = LineRow(column, "languageRow", words::kLanguage);
  more->textCurrentLang = RowValue(language, "textCurrentLang");
  more->textCurrentLang->SetRichText(false);
  SmallButton(language, "OnClickLanguage", words::kChange, engine::Bind(more, &MainMore::OnClickLanguage));
  // The languages, each in its own words, with a mark on the current one; two a row, so that all seven
  // show under the row that opened them.
  Node& drop = column.AddChild("langDropDown");
  auto& dropGrid = kit::Grid(drop, {330, 88});
  dropGrid.columns = 2;
  dropGrid.childAlignment = ui::Alignment::UpperCenter;
  // The height follows the rows of the grid: seven languages in two columns make four rows, the
  // last with a single cell. Adding to kLanguages needs no change here.
  drop.Add<ui::ContentSizeFitter>()->vertical = ui::ContentSizeFitter::Fit::PreferredSize;
  for (const char* code : kLanguages) {
    Node& row = drop.AddChild(std::string("lang") + code);
    auto backing = kit::Panel(row, theme::kCreamDeep, 24);
    // The mark is added after the backing and before the label, so it is drawn over the first and
    // under the second. It ignores taps, leaving them to the button on the row.
    Node& mark = row.AddChild("currentBG");
    mark.Stretch();
    auto markImage = kit::Panel(mark, theme::Rgb(0xF2C9D4), 24);
    markImage->SetRaycastTarget(false);
    auto element = row.Add<SingleAppLangElement>();
    element->targetLangCode = code;
    element->currentBG = markImage;
    auto label = kit::Label(row, {.size = 32, .color = theme::kInk, .align = HAlign::Center}, {}, "text");
    label->node().Stretch({24, 0, 24, 0});
    // Each name uses the font of its own language, since the font of the current interface
    // language may lack its letters.
    label->SetFont(theme::FontFor(code));
    label->SetRightToLeft(false);
    label->SetText(MainMore::LanguageName(code));
    element->text = label;
    auto button = row.Add<ui::Button>();
    button->targetGraphic = backing;
    button->onClick.Add(engine::Bind(element, &SingleAppLangElement::OnClickElement));
    more->listLangElements.push_back(element);
  }
  more->langDropDown = drop;
  // Starts closed. The controller keeps the node itself, so it can open the list without searching
  // for it.
  drop.SetActive(false);

  Node& sound = LineRow(column, "soundRow", words::kMusic);
  more->textSoundState = RowValue(sound, "textSoundState");
  SmallButton(sound, "OnClickSoundButton", words::kChange, engine::Bind(more, &MainMore::OnClickSoundButton));
  Node& voice = LineRow(column, "voiceRow", words::kVoice);
  more->textVoiceState = RowValue(voice, "textVoiceState");
  SmallButton(voice, "OnClickVoiceButton", words::kChange, engine::Bind(more, &MainMore::OnClickVoiceButton));

  // The doors, two a row.
  Node& doors = column.AddChild("doors");
  // Nine doors in two columns take five rows; the fitter below grows with them.
  auto& grid = kit::Grid(doors, {330, 88});
  grid.columns = 2;
  grid.childAlignment = ui::Alignment::UpperCenter;
  doors.Add<ui::ContentSizeFitter>()->vertical = ui::ContentSizeFitter::Fit::PreferredSize;
  // Captures by reference, which is fine only because the lambda is used up within this function.
  // A door's handler must be a MainMore method that takes nothing and returns nothing.
  auto door = [&](const char* name, std::string_view word, void (MainMore::*method)()) {
    return kit::Button(doors, name, word, engine::Bind(more, method), kit::ButtonStyle::Secondary);
  };
  door("OnClickNotice", words::kNotices, &MainMore::OnClickNotice);
  // Of the nine doors, this is the one whose node the controller keeps.
  more->couponButton = Ref<Node>(door("OnClickCoupon", words::kCoupon, &MainMore::OnClickCoupon)->node());
  door("OnClickFeedback", words::kFeedback, &MainMore::OnClickFeedback);
  door("OnClickPrivacy", words::kPrivacy, &MainMore::OnClickPrivacy);
  door("OnClickTermsOfUse", words::kTerms, &MainMore::OnClickTermsOfUse);
  door("OnClickCopyright", words::kCopyright, &MainMore::OnClickCopyright);
  door("OnClickCredit", words::kCredits, &MainMore::OnClickCredit);
  door("OnClickReset", words::kRestartStory, &MainMore::OnClickReset);
  auto remove = door("OnClickDeleteAccount", words::kDeleteAccount, &MainMore::OnClickDeleteAccount);
  // The button style has no error variant in use here, so the word is recoloured afterwards
  // through the label found under the button.
  remove->node().GetInChildren<engine::text::Label>(true)->SetColor(theme::kError);

  auto version = kit::Label(column, theme::kHintText, {}, "textVersion");
  // Room for the taller lines of the Arabic and Japanese fonts too.
  kit::Height(version->node(), 60);
  version->SetRightToLeft(false);
  version->SetWrap(false);
  version->SetOverflow(engine::text::Overflow::Shrink);
  // As with the episode value, the text is its own button and must accept raycasts to be tapped.
  auto versionButton = version->node().Add<ui::Button>();
  version->SetRaycastTarget(true);
  versionButton->onClick.Add(engine::Bind(more, &MainMore::OnClickVersion));
  more->textVersion = version;
  return card.root;
}

// --- the account

Ref<Node> BuildAccount(Node& layer) {
  auto card = kit::PopupCard(layer, {.key = popup_key::kAccount, .titleId = words::kAccount, .closeButton = true});
  auto account = card.root->Add<PopupAccount>();
  account->spriteGoogle = art::IconSprite(art::Icon::Play);
  account->spriteApple = art::Disc();

  // The card holds two groups, one for each state of the account, and PopupAccount keeps both so
  // that it can swap them. The unlinked one is left active and the linked one hidden, so a new
  // card never shows the two together.
  Node& notLinked = card.body->AddChild("groupNotLink");
  auto& notColumn = *notLinked.Add<ui::VerticalLayoutGroup>();
  notColumn.spacing = theme::kGap;
  notColumn.expandChildWidth = true;
  notLinked.Add<ui::ContentSizeFitter>()->vertical = ui::ContentSizeFitter::Fit::PreferredSize;
  kit::Label(notLinked, theme::kBodyText, words::kLinkInfo, "info");
  account->buttonGoogle =
      kit::Button(notLinked, "OnClickGoogle", words::kLinkGoogle, engine::Bind(account, &PopupAccount::OnClickGoogle));
  // Tints the button's own image after creation, over the colour its style gave it.
  account->buttonGoogle->node().Get<gfx::Image>()->SetColor(kGoogleGreen);
  account->buttonApple = kit::Button(notLinked, "OnClickApple", words::kLinkApple,
                                     engine::Bind(account, &PopupAccount::OnClickApple), kit::ButtonStyle::Secondary);
  account->groupNotLink = notLinked;

  Node& linked = card.body->AddChild("groupLinked");
  kit::Height(linked, 120);
  auto& row = *linked.Add<ui::HorizontalLayoutGroup>();
  row.spacing = theme::kGap;
  row.childAlignment = ui::Alignment::MiddleCenter;
  // Unlike in LineRow, the group leaves its children's sizes alone, so the icon's 72 and the
  // word's 420 by 80 hold as set.
  row.controlChildWidth = row.controlChildHeight = false;
  row.reverse = kit::RightToLeft();
  account->linkIcon = kit::Icon(linked, art::Icon::Play, 72, kGoogleGreen);
  auto word = kit::Label(linked, {.size = 40, .color = theme::kInk, .bold = true}, "6617", "linkedWord");
  word->node().SetSizeDelta({420, 80});
  word->SetWrap(false);
  word->SetOverflow(engine::text::Overflow::Shrink);
  account->groupLinked = linked;
  linked.SetActive(false);
  return card.root;
}

// --- the coupon

Ref<Node> BuildCoupon(Node& layer) {
  auto card = kit::PopupCard(layer, {.key = popup_key::kCoupon, .titleId = words::kCoupon, .closeButton = true});
  auto coupon = card.root->Add<PopupCoupon>();
  // The last argument is the length limit, in the same place where the nickname field passes
  // kMaxNameLength: a code has at most 24 characters.
  coupon->couponCode =
      kit::TextField(*card.body, "couponCode", words::kCouponCode, ui::TextField::ContentType::Alphanumeric, 24);
  coupon->couponCode->textLabel->SetRichText(false);
  coupon->couponCode->textLabel->SetRightToLeft(false);
  coupon->message = kit::Label(*card.body, theme::kErrorText, {}, "message");
  // Hidden while there is nothing to report, so the controller must activate the node as well as
  // set its text.
  coupon->message->node().SetActive(false);
  kit::Button(*card.footer, "OnClickSubmit", words::kSubmit, engine::Bind(coupon, &PopupCoupon::OnClickSubmit));
  return card.root;
}

// --- the nickname

Ref<Node> BuildGameName(Node& layer) {
  auto card = kit::PopupCard(layer, {.key = popup_key::kUserName, .titleId = words::kName, .closeButton = true});
  auto popup = card.root->Add<PopupGameName>();
  // Makes one of the two name fields. Direction, alignment and font follow the script the field is
  // meant for, not the interface language, so an Arabic name lines up on the right even in an
  // English interface.
  auto field = [&](const char* name, bool arabic) {
    auto entry =
        kit::TextField(*card.body, name, "101274", ui::TextField::ContentType::Standard, PopupGameName::kMaxNameLength);
    // The name is the player's own text: shown as typed, never read as markup.
    entry->textLabel->SetRichText(false);
    entry->placeholder->SetRichText(false);
    entry->textLabel->SetRightToLeft(arabic);
    entry->placeholder->SetRightToLeft(arabic);
    auto align = arabic ? HAlign::Right : HAlign::Left;
    entry->textLabel->SetAlignment(align, engine::text::VAlign::Middle);
    entry->placeholder->SetAlignment(align, engine::text::VAlign::Middle);
    // The general field keeps the font that the kit gave it; only the Arabic one needs another.
    if (arabic) {
      entry->textLabel->SetFont(theme::FontFor("AR"));
      entry->placeholder->SetFont(theme::FontFor("AR"));
    }
    return entry;
  };
  // Both fields are created each time and neither is hidden here.
  popup->general_inputField = field("general_inputField", false);
  popup->ar_inputField = field("ar_inputField", true);
  popup->textMessage = kit::Label(*card.body, theme::kHintText, {}, "textMessage");
  popup->button =
      kit::Button(*card.footer, "OnClickSubmit", words::kOk, engine::Bind(popup, &PopupGameName::OnClickSubmit));
  return card.root;
}

// --- the notices

Ref<NoticeElement> NoticeRow(Node& content, Ref<PopupNotice> list) {
  // Builds one row of the notice list, with its texts blank and its picture not yet set.
  // PopupNotice calls this through makeElement, once for each row it needs.
  Node& row = content.AddChild("NoticeElement");
  kit::Height(row, kBannerHeight + 70);
  auto backing = kit::Panel(row, theme::kCreamDeep, 24);
  auto element = row.Add<NoticeElement>();
  element->basePopup = list;

  Node& banner = row.AddChild("noticeBanner");
  // The anchors span the row's full width at its top edge, so the width given below is a
  // difference: -24 leaves 12 free on each side. The height is absolute, because both anchors
  // share the same y. The two labels are placed in the same way, with -140 leaving 70 on each
  // side.
  banner.SetAnchors({0, 1}, {1, 1});
  banner.SetPivot({0.5f, 1});
  banner.SetAnchoredPosition({0, -12});
  banner.SetSizeDelta({-24, kBannerHeight});
  auto bannerImage = banner.Add<gfx::Image>();
  bannerImage->SetPreserveAspect(true);
  bannerImage->SetRaycastTarget(false);
  auto download = banner.Add<ImageRequireDownload>();
  download->targetImage = bannerImage;
  element->noticeBanner = download;

  auto title = kit::Label(row, {.size = 34, .color = theme::kInk, .bold = true}, {}, "textNoticeTitle");
  // The title lies over the banner, from 40 to 160 below the row's top, so it must be added after
  // the banner to be drawn on top of it.
  title->node().SetAnchors({0, 1}, {1, 1});
  title->node().SetPivot({0.5f, 1});
  title->node().SetAnchoredPosition({0, -40});
  title->node().SetSizeDelta({-140, 120});
  title->SetOverflow(engine::text::Overflow::Ellipsis);
  element->textNoticeTitle = title;

  auto extra = kit::Label(row, {.size = 26, .color = theme::kInkSoft}, {}, "textNoticeExtra");
  extra->node().SetAnchors({0, 0}, {1, 0});
  extra->node().SetPivot({0.5f, 0});
  extra->node().SetAnchoredPosition({0, 10});
  extra->node().SetSizeDelta({-140, 52});
  extra->SetWrap(false);
  extra->SetOverflow(engine::text::Overflow::Shrink);
  extra->SetSizeRange(16, 26);
  element->textNoticeExtra = extra;

  // The edge where a line of reading ends, as a fraction of the row's width: 0, the left, in a
  // right-to-left language and 1, the right, otherwise.
  float end = kit::RightToLeft() ? 0.0f : 1.0f;
  auto chevron = kit::Icon(row, art::Icon::Back, 40, theme::kRoseDeep);
  chevron->node().SetAnchors({end, 0}, {end, 0});
  chevron->node().SetPivot({end, 0});
  chevron->node().SetAnchoredPosition({kit::RightToLeft() ? 24.0f : -24.0f, 12});
  if (!kit::RightToLeft()) chevron->node().SetLocalScale({-1, 1, 1});
  element->_viewButtonImage = chevron;

  element->newNoticeMarker = kit::Badge(row, "newNoticeMarker");
  // The whole row is the button, with the backing as its target graphic; the banner's image
  // refuses raycasts so that it does not take the tap.
  auto button = row.Add<ui::Button>();
  button->targetGraphic = backing;
  button->onClick.Add(engine::Bind(element, &NoticeElement::OnClickNoticeBanner));
  // A new row is returned hidden so that it is not seen before it is filled. Whoever asked for it
  // must activate it.
  row.SetActive(false);
  return element;
}

// Makes the card and an empty list; the rows come later, when the controller calls the factory it
// is given here.
Ref<Node> BuildNotice(Node& layer) {
  auto card = kit::PopupCard(layer, {.key = popup_key::kNotice, .titleId = words::kNotices, .closeButton = true});
  auto notice = card.root->Add<PopupNotice>();
  auto list = kit::ScrollList(*card.body, "6747", kNoticeListHeight, "noticeList");
  kit::FitToRows(list);
  // The lambda below outlives this function, so it holds a reference to the content node instead
  // of the local list.
  Ref<Node> content = list.content;
  notice->makeElement = [content, notice]() -> Ref<NoticeElement> {
    // If the list's node is gone by the time of the call, the factory returns an empty reference,
    // so its caller has to check the result.
    return content ? NoticeRow(*content, notice) : Ref<NoticeElement>();
  };
  return card.root;
}

// The card has no title id, because the title belongs to the notice shown and goes into a label of
// the body. A scroll list serves as the frame for the long text, with a single label as its
// content.
Ref<Node> BuildNoticeDetail(Node& layer) {
  auto card = kit::PopupCard(layer, {.key = popup_key::kNoticeDetail, .closeButton = true});
  auto detail = card.root->Add<PopupNoticeDetail>();
  detail->noticeDetailTitle = kit::Label(*card.body, theme::kTitleText, {}, "noticeDetailTitle");
  auto text = kit::ScrollList(*card.body, {}, 480, "noticeDetailScroll");
  // The list's empty line has no use around a single text. Hiding it first takes it out of sight
  // at once, whenever the destruction itself is carried out.
  text.empty->SetActive(false);
  text.empty->Destroy();
  detail->noticeDetailText = kit::Label(*text.content, theme::kLabelText, {}, "noticeDetailText");
  auto link = kit::Button(*card.footer, "OnClickLink", words::kOpenLink,
                          engine::Bind(detail, &PopupNoticeDetail::OnClickLink), kit::ButtonStyle::Secondary);
  detail->buttonLink = link;
  // This answer needs no controller method, hence kNoAction.
  card.Answer("positive", words::kOk, true, ui::Popup::kNoAction);
  return card.root;
}

}  // namespace

// Passes the builders themselves, not finished cards. The key given here must be the one the
// builder puts on its card, as with kUserName for BuildGameName, so change the two together.
void RegisterLobbyPopups() {
  ui::Popups::Register(Key(popup_key::kSetting), BuildSettings);
  ui::Popups::Register(Key(popup_key::kAccount), BuildAccount);
  ui::Popups::Register(Key(popup_key::kCoupon), BuildCoupon);
  ui::Popups::Register(Key(popup_key::kUserName), BuildGameName);
  ui::Popups::Register(Key(popup_key::kNotice), BuildNotice);
  ui::Popups::Register(Key(popup_key::kNoticeDetail), BuildNoticeDetail);
}

}  // namespace Vorlane::scenes
