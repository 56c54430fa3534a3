/*
 * Builds the node trees of five lobby views: the common top bar, the home, the talk view, the
 * episode list and the settings page. Each builder makes a root under the canvas, adds the
 * component that runs the view, calls BindToView, lays out the children and returns the root.
 * Where the component needs a node later, the builder stores a reference in one of its fields.
 * Taps leave by one of three roads: a method bound to the component, a "Common" signal sent by
 * name, or a direct call to a manager or the popup queue. The direction of the line is read while
 * nodes are made, so a finished tree keeps the direction it was built with.
 */
#include "engine/gfx/Image.h"
#include "engine/scene/Node.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Popups.h"
#include "engine/ui/Signals.h"
#include "game/core/CurrencyIndicator.h"
#include "game/core/SystemManager.h"
#include "game/lobby/StoryLobbyManager.h"
#include "game/lobby/frame/ViewCommonSetting.h"
#include "game/lobby/frame/ViewCommonTop.h"
#include "game/lobby/frame/ViewEpisodeList.h"
#include "game/lobby/frame/ViewLobby.h"
#include "game/lobby/frame/ViewTalk.h"
#include "game/lobby/wardrobe/ViewCostume.h"
#include "game/story/StoryManager.h"
#include "game/story/records/DressData.h"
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

constexpr float kRoundButton = 96;
constexpr float kSpeechWidth = 640;
constexpr float kEpisodeRowHeight = 120;
// Only the figure painted on an episode row's price mark; changing it here changes the text "10"
// and nothing else in these builders.
constexpr int kPaidResetPrice = 10;

// Both anchors sit on one point, so the size delta is the node's full size rather than a
// difference from its parent. Unlike the kit's function of the same name, the pivot is given apart
// from the anchor, which lets a node hang from an edge or stand on one.
Node& Placed(Node& parent, const char* name, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
  Node& node = parent.AddChild(name);
  node.SetAnchors(anchor, anchor);
  node.SetPivot(pivot);
  node.SetAnchoredPosition(position);
  node.SetSizeDelta(size);
  return node;
}

// The callback keeps the pointer, not a copy of the text, so the name must outlive the button.
// String literals do; the buffer of a local string would not.
engine::Callback SendCommon(const char* name) {
  return engine::Callback::Free([name] { ui::Signals::Send("Common", name); });
}

// A line of the standing character: a cream bubble whose tail points down at the speaker. The line is
// the player's own text where it names them, so it shows as typed, never read as markup.
void SpeechBox(Node& parent, Ref<Node>& box, Ref<engine::text::Label>& text, float y) {
  // A little towards the start of the line, clear of the round buttons at its end.
  float x = kit::RightToLeft() ? 50.0f : -50.0f;
  // The pivot is at the middle of the bottom edge, so y places the bottom of the bubble: -40 puts
  // it 40 below the parent's centre. A longer text then makes the bubble grow upwards and the tail
  // end stays where it is. The 200 is a starting height, which the size fitter replaces.
  Node& node = Placed(parent, "speechBox", {0.5f, 0.5f}, {0.5f, 0}, {x, y}, {kSpeechWidth, 200});
  node.Add<ui::VerticalLayoutGroup>()->padding = {40, 40, 30, 34};
  node.Get<ui::VerticalLayoutGroup>()->expandChildWidth = true;
  node.Add<ui::ContentSizeFitter>()->vertical = ui::ContentSizeFitter::Fit::PreferredSize;
  kit::Surface(node, theme::kCream, theme::kCornerRadius);
  Node& tail = node.AddChild("tail");
  // Without this the vertical group would treat the tail as another line of the bubble and place
  // it under or over the text.
  tail.Add<ui::LayoutElement>()->ignoreLayout = true;
  tail.SetAnchors({0.5f, 0}, {0.5f, 0});
  tail.SetSizeDelta({36, 36});
  // Undoes the sideways shift of the bubble. Left to right the bubble stands at -50 and the tail
  // at +50 from the bubble's middle, so the tail is back on the parent's centre line.
  tail.SetAnchoredPosition({-x, -10});
  // Turned by 45 degrees the 36-unit square stands on a corner, about 51 across, and the part
  // below the bubble's edge reads as a point.
  tail.SetLocalEulerAngles({0, 0, 45});
  kit::Panel(tail, theme::kCream, 6)->SetRaycastTarget(false);
  auto label = kit::Label(node, {.size = 34, .color = theme::kInk, .align = HAlign::Center}, {}, "textSpeechBox");
  label->SetRichText(false);
  // The caller's fields are filled through the reference parameters; the bubble is then left
  // inactive, so the view has to write the text and activate the box itself.
  box = Ref<Node>(node);
  text = label;
  node.SetActive(false);
}

// A round button with an icon and a small word under it.
Ref<ui::Button> RoundButton(Node& parent, const char* name, art::Icon icon, std::string_view word,
                            engine::Callback action) {
  // The layout group sizes this holder, not the button. The suffix keeps the plain name for the
  // button alone, so a search by that name finds the thing that is clicked.
  Node& holder = parent.AddChild(std::string(name) + "Holder");
  auto size = holder.Add<ui::LayoutElement>();
  size->preferredWidth = size->minWidth = 120;
  // The disc hangs from the top and takes 96 of the 142, which leaves 46 under it for the 44-unit
  // label.
  size->preferredHeight = size->minHeight = kRoundButton + 46;
  Node& disc = Placed(holder, "disc", {0.5f, 1}, {0.5f, 1}, {0, 0}, {kRoundButton, kRoundButton});
  auto backing = disc.Add<gfx::Image>();
  backing->SetSprite(art::Disc());
  backing->SetColor(theme::Rgb(0x151B36, 0.82f));
  auto button = kit::IconButton(disc, name, icon, std::move(action), theme::kOnNight, kRoundButton);
  // The button fills the disc, so the whole visible circle takes the tap.
  button->node().Stretch();
  auto label = kit::Label(holder, {.size = 24, .color = theme::kOnNight, .align = HAlign::Center}, word, "label");
  label->node().SetAnchors({0, 0}, {1, 0});
  label->node().SetPivot({0.5f, 0});
  // The label's anchors span the holder, so 20 is added to its width: 140 over a holder of 120,
  // reaching 10 past each side. Longer words shrink from 24 to 16 before they run out of room.
  label->node().SetSizeDelta({20, 44});
  label->node().SetAnchoredPosition({0, 0});
  label->SetWrap(false);
  label->SetOverflow(engine::text::Overflow::Shrink);
  label->SetSizeRange(16, 24);
  label->SetOutline({theme::Rgb(0x0A0D22, 0.9f), 2});
  return button;
}

// The tap area over the standing character.
void TalkArea(Node& root, engine::Callback action) {
  Node& area = root.AddChild("OnClickTriggerTalk");
  // Fractions of the view: the middle 64% of the width and 42% of the height. With a size delta of
  // zero the area is exactly the box between the anchors and scales with the screen.
  area.SetAnchors({0.18f, 0.3f}, {0.82f, 0.72f});
  area.SetSizeDelta({0, 0});
  area.SetAnchoredPosition({0, 0});
  // Draws nothing, but gives the button a surface that a tap can land on.
  area.Add<gfx::Image>()->SetColor({0, 0, 0, 0});
  area.Add<ui::Button>()->onClick.Add(std::move(action));
}

}  // namespace

Ref<Node> BuildViewCommonTop(Node& canvas) {
  Node& root = canvas.AddChild("ViewCommonTop");
  root.SetAnchors({0, 1}, {1, 1});
  root.SetPivot({0.5f, 1});
  root.SetAnchoredPosition({0, 0});
  root.SetSizeDelta({0, kLobbyTopHeight});
  root.SetActive(false);
  auto view = root.Add<ui::View>();
  // The bar appears and goes at once, with no fade.
  view->showAnimation = view->hideAnimation = ui::ViewAnimation::None;
  auto top = root.Add<ViewCommonTop>();
  // Called once the View is on the same node; the other builders keep this order too, with the
  // View coming from the kit's screen or page.
  top->BindToView();

  // The bar: the way back (on the pages), the player's name, the energy, the shop and the settings.
  Node& bar = root.AddChild("bar");
  bar.SetAnchors({0, 1}, {1, 1});
  bar.SetPivot({0.5f, 1});
  bar.SetSizeDelta({0, theme::kTopBarHeight});
  bar.SetAnchoredPosition({0, 0});
  bar.Add<gfx::Image>()->SetColor(theme::Rgb(0x151B36, 0.78f));
  auto& row = *bar.Add<ui::HorizontalLayoutGroup>();
  row.padding = {theme::kGap, theme::kGap, 16, 16};
  row.spacing = theme::kSmallGap;
  row.childAlignment = ui::Alignment::MiddleLeft;
  row.controlChildWidth = row.controlChildHeight = true;
  // Children are added from the start of the line to its end in both directions; reversing the row
  // is what mirrors them. Add new items in reading order and do not swap them by hand.
  row.reverse = kit::RightToLeft();

  auto back = kit::IconButton(bar, "OnClickBack", art::Icon::Back, engine::Bind(top, &ViewCommonTop::OnClickBack),
                              theme::kOnNight, 96);
  // The arrow is flipped rather than replaced by another picture. This relies on the kit naming
  // the button's picture node "icon".
  if (kit::RightToLeft()) back->node().FindDeep("icon")->SetLocalScale({-1, 1, 1});

  Node& name = bar.AddChild("OnClickName");
  auto nameSize = name.Add<ui::LayoutElement>();
  // The name takes all the width the fixed-size items leave, which pushes the counter and the
  // buttons to the far end of the bar.
  nameSize->flexibleWidth = 1;
  nameSize->preferredHeight = 88;
  auto nameBacking = kit::Panel(name, theme::Rgb(0x222B50, 0.9f), 44);
  auto nameButton = name.Add<ui::Button>();
  nameButton->targetGraphic = nameBacking;
  nameButton->onClick.Add(engine::Bind(top, &ViewCommonTop::OnClickName));
  auto nameLabel =
      kit::Label(name, {.size = 30, .color = theme::kOnNight, .bold = true, .align = HAlign::Left}, {}, "textGameName");
  // The backing is 88 high with a radius of 44, so its ends are half circles; the 28 on each side
  // keeps the text off those curves.
  nameLabel->node().Stretch({28, 0, 28, 0});
  nameLabel->SetWrap(false);
  nameLabel->SetOverflow(engine::text::Overflow::Shrink);
  nameLabel->SetSizeRange(18, 30);
  // The player's name is their own text: shown as typed, never read as markup.
  nameLabel->SetRichText(false);
  top->textGameName = nameLabel;

  auto counter = kit::CurrencyCounter(bar, kit::Currency::Energy);
  // Digits read left to right in every language.
  counter.count->SetFont(theme::FontFor("EN"));
  counter.count->SetRightToLeft(false);
  // The builder writes no amount itself: the indicator gets the label and the icon, and the count
  // is its to fill.
  auto gem = counter.root->Add<GemIndicator>();
  gem->textCount = counter.count;
  gem->icon = Ref<Node>(counter.icon->node());
  gem->numberingEffectUse = true;
  top->currencyBar = counter.root;

  kit::IconButton(bar, "OnClickShop", art::Icon::Gift, engine::Bind(top, &ViewCommonTop::OnClickShop), theme::kGold,
                  88);
  auto settings = kit::IconButton(bar, "OnClickSetting", art::Icon::Settings,
                                  engine::Bind(top, &ViewCommonTop::OnClickSetting), theme::kOnNight, 88);
  // Badges start hidden, so the component needs this reference to show one.
  top->moreNotify = kit::Badge(settings->node(), "moreNotify");

  // Under the bar at the start of the line: the mail and the notices, with their badges.
  Node& left = root.AddChild("leftVerticalGroup");
  float start = kit::RightToLeft() ? 1.0f : 0.0f;
  left.SetAnchors({start, 1}, {start, 1});
  left.SetPivot({start, 1});
  // Anchor and pivot are both at the start of the line, so the offset must point inwards: positive
  // from the left edge, negative from the right one.
  left.SetAnchoredPosition({kit::RightToLeft() ? -theme::kGap : theme::kGap, -theme::kTopBarHeight - theme::kSmallGap});
  left.SetSizeDelta({200, 96});
  auto& leftRow = *left.Add<ui::HorizontalLayoutGroup>();
  leftRow.spacing = theme::kSmallGap;
  // The two buttons keep their own size of 88. Together they take 176 of the row's 200, which
  // leaves 24 for the gap between them.
  leftRow.controlChildWidth = leftRow.controlChildHeight = false;
  leftRow.reverse = kit::RightToLeft();
  auto mail = kit::IconButton(left, "OnClickMail", art::Icon::Mail, engine::Bind(top, &ViewCommonTop::OnClickMail),
                              theme::kOnNight, 88);
  // These buttons stand below the bar, outside its dark fill, so each gets a dark disc of its own
  // to stay readable over the scene.
  mail->node().Get<gfx::Image>()->SetSprite(art::Disc());
  mail->node().Get<gfx::Image>()->SetColor(theme::Rgb(0x151B36, 0.82f));
  top->mailNotify = kit::Badge(mail->node(), "mailNotify");
  auto notice = kit::IconButton(left, "OnClickNotice", art::Icon::Notice,
                                engine::Bind(top, &ViewCommonTop::OnClickNotice), theme::kOnNight, 88);
  notice->node().Get<gfx::Image>()->SetSprite(art::Disc());
  notice->node().Get<gfx::Image>()->SetColor(theme::Rgb(0x151B36, 0.82f));
  top->noticeNotify = kit::Badge(notice->node(), "noticeNotify");
  top->leftVerticalGroup = left;
  return Ref<Node>(root);
}

Ref<Node> BuildViewLobby(Node& canvas) {
  auto view = kit::Screen(canvas, "ViewLobby", ui::ViewAnimation::Fade);
  Node& root = view->node();
  // The home is the stage itself: the background and the standing character show through it.
  root.Get<gfx::Image>()->SetColor({0, 0, 0, 0});
  // An invisible image can still catch taps, so the full-screen root is taken out of hit testing.
  root.Get<gfx::Image>()->SetRaycastTarget(false);
  auto home = root.Add<ViewLobby>();
  home->BindToView();

  // Added before the other controls, so the ones that follow lie above it where they overlap.
  TalkArea(root, engine::Bind(home, &ViewLobby::OnClickTriggerTalk));
  SpeechBox(root, home->speechBox, home->textSpeechBox, -40);

  // At the side, the talk view's door.
  float side = kit::RightToLeft() ? 0.0f : 1.0f;
  // Three round buttons of 142 take 426 of the 460, which leaves 34 for the two gaps. A fourth
  // needs a taller column.
  Node& right = Placed(root, "rightVericalGroup", {side, 0.5f}, {side, 0.5f},
                       {kit::RightToLeft() ? 20.0f : -20.0f, 120}, {120, 460});
  auto& column = *right.Add<ui::VerticalLayoutGroup>();
  column.spacing = theme::kSmallGap;
  column.childAlignment = ui::Alignment::MiddleCenter;
  RoundButton(right, "OnClickTalk", art::Icon::Talk, words::kTalk, SendCommon("Talk"));
  RoundButton(right, "OnClickEpisodes", art::Icon::Empty, words::kEpisodes, SendCommon("EpisodeList"));
  RoundButton(right, "OnClickTimerReward", art::Icon::Gift, words::kRewards, SendCommon("Timer"));
  home->rightVericalGroup = right;

  // Above the tab bar: the episode being read and the button that reads it.
  Node& card = root.AddChild("currentEpisode");
  card.SetAnchors({0, 0}, {1, 0});
  card.SetPivot({0.5f, 0});
  // The anchors span the full width, so the negative delta is an inset: one margin on each side.
  card.SetSizeDelta({-2 * theme::kMargin, 300});
  card.SetAnchoredPosition({0, kLobbyTabHeight + theme::kGap});
  kit::Surface(card, theme::Rgb(0x151B36, 0.86f), theme::kCornerRadius);
  auto& cardColumn = *card.Add<ui::VerticalLayoutGroup>();
  cardColumn.padding = {36, 36, 28, 32};
  cardColumn.spacing = 10;
  cardColumn.expandChildWidth = true;
  auto caption = kit::Label(card, {.size = 26, .color = theme::kOnNightSoft}, "6704", "caption");
  caption->node().Add<ui::LayoutElement>()->preferredHeight = 42;
  caption->SetWrap(false);
  caption->SetOverflow(engine::text::Overflow::Shrink);
  auto title = kit::Label(card, {.size = 36, .color = theme::kOnNight, .bold = true}, {}, "textCurrentEpisode");
  title->node().Add<ui::LayoutElement>()->preferredHeight = 58;
  title->SetWrap(false);
  title->SetOverflow(engine::text::Overflow::Shrink);
  title->SetSizeRange(22, 36);
  home->textCurrentEpisode = title;
  auto play = kit::Button(card, "OnClickPlay", words::kRead, engine::Bind(home, &ViewLobby::OnClickPlay));
  // The kit's button already has a layout element, so it is changed, not added. Setting the
  // minimum as well keeps the column from squeezing the button below 112.
  play->node().Get<ui::LayoutElement>()->preferredHeight = play->node().Get<ui::LayoutElement>()->minHeight = 112;
  auto playIcon = kit::Icon(play->node(), art::Icon::Play, 44, theme::kOnAccent);
  // Taken out of the button's own layout and pinned by hand, 60 in from the start of the line: +60
  // from the left edge, or -60 from the right one.
  playIcon->node().Add<ui::LayoutElement>()->ignoreLayout = true;
  playIcon->node().SetAnchors({kit::RightToLeft() ? 1.0f : 0.0f, 0.5f}, {kit::RightToLeft() ? 1.0f : 0.0f, 0.5f});
  playIcon->node().SetAnchoredPosition({kit::RightToLeft() ? -60.0f : 60.0f, 0});
  home->btnPlay = play;
  return Ref<Node>(root);
}

Ref<Node> BuildViewTalk(Node& canvas) {
  auto view = kit::Screen(canvas, "ViewTalk", ui::ViewAnimation::Fade);
  Node& root = view->node();
  root.Get<gfx::Image>()->SetColor({0, 0, 0, 0});
  auto talk = root.Add<ViewTalk>();
  talk->BindToView();
  TalkArea(root, engine::Bind(talk, &ViewTalk::OnClickTriggerTalk));
  SpeechBox(root, talk->speechBox, talk->textSpeechBox, -40);

  // The veil and the row of characters that change who stands here.
  Node& veil = root.AddChild("backGroundImg");
  veil.SetAnchors({0, 0}, {1, 0});
  veil.SetPivot({0.5f, 0});
  // Heights here count up from the top of the tab bar. The veil covers 0 to 420, the action row
  // starts at 36 and the speakers fill 150 to 370, so both stay on the veil. It is added first so
  // that it lies behind them.
  veil.SetSizeDelta({0, 420});
  veil.SetAnchoredPosition({0, kLobbyTabHeight});
  veil.Add<gfx::Image>()->SetColor(theme::Rgb(0x080A18, 0.55f));
  talk->backGroundImg = veil;

  Node& speakers = root.AddChild("changeButtonsGroup");
  speakers.SetAnchors({0, 0}, {1, 0});
  speakers.SetPivot({0.5f, 0});
  speakers.SetSizeDelta({-2 * theme::kMargin, 220});
  speakers.SetAnchoredPosition({0, kLobbyTabHeight + 150});
  // Two rows of 96 take 192 of the group's 220, so there is room for two rows with a small gap.
  kit::Grid(speakers, {250, 96}).childAlignment = ui::Alignment::MiddleCenter;
  // Buttons are made once, one for each speaker in the dictionary at this moment. With no manager
  // or no dictionary the group stays empty and the rest of the view still works.
  if (StoryManager::main && StoryManager::main->DictLobbyCostume)
    for (auto& [speaker, costume] : *StoryManager::main->DictLobbyCostume) {
      // A copy, because the callback runs long after the loop and its references are gone.
      std::string who = speaker;
      auto button = kit::Button(speakers, "ButtonChangeSpeaker", {},
                                engine::Callback(speakers,
                                                 [who] {
                                                   // Looked up on the tap, not while building, so a tap
                                                   // with no manager does nothing.
                                                   if (StoryLobbyManager::main)
                                                     StoryLobbyManager::main->ChangeStandingSpeaker(who);
                                                 }),
                                kit::ButtonStyle::Secondary);
      // The name is finished text rather than a text id, so the button is made with an empty id
      // and its label is filled afterwards.
      button->node().GetInChildren<engine::text::Label>(true)->SetText(StoryManager::main->GetNametagName(who));
    }
  talk->changeButtonsGroup = speakers;

  Node& bottom = root.AddChild("actions");
  bottom.SetAnchors({0, 0}, {1, 0});
  bottom.SetPivot({0.5f, 0});
  bottom.SetSizeDelta({-2 * theme::kMargin, theme::kControlHeight});
  bottom.SetAnchoredPosition({0, kLobbyTabHeight + 36});
  auto& row = *bottom.Add<ui::HorizontalLayoutGroup>();
  row.spacing = theme::kGap;
  row.expandChildWidth = true;
  row.reverse = kit::RightToLeft();
  kit::Button(bottom, "OnClickChangeCharacter", words::kChangeCharacter,
              engine::Bind(talk, &ViewTalk::OnClickChangeCharacter), kit::ButtonStyle::Primary);
  // The character's gifts.
  auto gifts = kit::Button(bottom, "btnItem", words::kGifts, SendCommon("ItemList"), kit::ButtonStyle::Gold);
  talk->btnItem = Ref<Node>(gifts->node());
  return Ref<Node>(root);
}

Ref<Node> BuildViewEpisodeList(Node& canvas) {
  auto page = kit::LobbyPage(canvas, "ViewEpisodeList", {.headingId = words::kEpisodes});
  Node& root = page.root();
  auto list = root.Add<ViewEpisodeList>();
  list->BindToView();
  Node& body = *page.body;
  auto current = kit::Label(body, {.size = 30, .color = theme::kOnNightSoft}, {}, "textCurrentEpisodeTitle");
  current->node().Add<ui::LayoutElement>()->preferredHeight = 56;
  current->SetWrap(false);
  current->SetOverflow(engine::text::Overflow::Shrink);
  current->SetSizeRange(20, 30);
  list->textCurrentEpisodeTitle = current;
  auto scroll = page.AddList(words::kEpisodes, "rect", theme::kGap);
  list->rect = scroll.scroll;

  Ref<Node> content = scroll.content;
  // The view calls this whenever it needs another row, after the builder has returned. It
  // therefore captures only the content reference, by value, and none of the builder's locals.
  list->makeElement = [content]() -> Ref<EpisodeListElement> {
    // When the content node is gone the caller gets an empty reference, so it has to test the
    // result.
    if (!content) return {};
    Node& row = content->AddChild("EpisodeListElement");
    auto size = row.Add<ui::LayoutElement>();
    size->preferredHeight = size->minHeight = kEpisodeRowHeight;
    auto backing = kit::Panel(row, theme::kNightRaised, 28);
    auto element = row.Add<EpisodeListElement>();
    auto title = kit::Label(row, {.size = 32, .color = theme::kOnNight, .bold = true}, {}, "textEpisodeTitle");
    // The wide margin is at the end of the line, where the marks are: 28 from the edge plus 150 of
    // width is 178, which leaves 22 clear before the title.
    title->node().Stretch(kit::RightToLeft() ? glm::vec4(200, 0, 36, 0) : glm::vec4(36, 0, 200, 0));
    title->SetWrap(false);
    title->SetOverflow(engine::text::Overflow::Shrink);
    title->SetSizeRange(20, 32);
    element->textEpisodeTitle = title;

    float end = kit::RightToLeft() ? 0.0f : 1.0f;
    // The free, price and lock marks all go to this one spot, so two shown together would overlap.
    // The helper captures by reference and must not be kept beyond this call.
    auto mark = [&](const char* name) -> Node& {
      Node& node = row.AddChild(name);
      node.SetAnchors({end, 0.5f}, {end, 0.5f});
      node.SetPivot({end, 0.5f});
      node.SetAnchoredPosition({kit::RightToLeft() ? 28.0f : -28.0f, 0});
      node.SetSizeDelta({150, 60});
      return node;
    };
    Node& free = mark("free");
    // The pill lets taps through to the row's button; otherwise the end of the row would not
    // respond.
    kit::Panel(free, theme::kRose, 30)->SetRaycastTarget(false);
    auto freeWord = kit::Label(free, {.size = 26, .color = theme::kOnAccent, .bold = true, .align = HAlign::Center},
                               words::kFree, "label");
    freeWord->node().Stretch({8, 0, 8, 0});
    freeWord->SetWrap(false);
    freeWord->SetOverflow(engine::text::Overflow::Shrink);
    element->free = free;

    Node& pay = mark("payGroup");
    kit::Panel(pay, theme::Rgb(0x151B36), 30)->SetRaycastTarget(false);
    auto& payRow = *pay.Add<ui::HorizontalLayoutGroup>();
    payRow.childAlignment = ui::Alignment::MiddleCenter;
    payRow.spacing = 6;
    // The icon and the price keep their own sizes, which is why the price is sized by hand below:
    // 36 + 6 + 60 is 102, within the mark's 150.
    payRow.controlChildWidth = payRow.controlChildHeight = false;
    kit::Icon(pay, art::Icon::Energy, 36, theme::kRose);
    auto price = kit::Label(pay, {.size = 28, .color = theme::kGold, .bold = true}, {}, "price");
    price->node().SetSizeDelta({60, 40});
    price->SetRightToLeft(false);
    price->SetText(std::to_string(kPaidResetPrice));
    element->payGroup = pay;

    Node& lock = mark("lockIcon");
    // Narrower than the other two marks; as the pivot is at the end of the line, it still stops 28
    // from the row's edge.
    lock.SetSizeDelta({60, 60});
    kit::Icon(lock, art::Icon::Lock, 44, theme::kOnNightSoft)->node().Stretch();
    element->lockIcon = lock;

    auto button = row.Add<ui::Button>();
    button->targetGraphic = backing;
    button->onClick.Add(engine::Bind(element, &EpisodeListElement::OnClickElement));
    // The row comes back with an empty title and none of its three marks hidden here, so the
    // caller has to fill it in before it makes sense to a player.
    return element;
  };
  return Ref<Node>(root);
}

Ref<Node> BuildViewCommonSetting(Node& canvas) {
  auto page = kit::LobbyPage(canvas, "ViewCommonSetting", {.headingId = words::kMore});
  Node& root = page.root();
  root.Add<ViewCommonSetting>()->BindToView();
  // The doors scroll when the screen is too short for them all.
  Node& body = *page.AddList(words::kMore, "doors").content;
  // Rows that open another view send a signal by name, and that name must match what the listener
  // expects. Rows that open a popup call for it directly.
  kit::Row(body, "OnClickGallery", words::kGallery, SendCommon("Gallery"));
  kit::Row(body, "OnClickMemory", words::kMemories, SendCommon("Memory"));
  kit::Row(body, "OnClickCostume", words::kWardrobe, SendCommon("Costume"));
  kit::Row(body, "OnClickCharacter", words::kCharacter, SendCommon("Character"));
  kit::Row(body, "OnClickCharacterChange", words::kMainCharacter,
           engine::Callback::Free([] { ui::Popups::Enqueue(std::string(PopupCharacterChange::kPopupKey)); }));
  kit::Row(body, "OnClickStoryPacks", words::kStoryPacks, SendCommon("RedirectDLC"));
  kit::Row(body, "OnClickSetting", words::kSettings, engine::Callback::Free([] { SystemManager::ShowSettingPopup(); }));
  // The check runs on each tap, so notices that arrive after the page was built are seen. A
  // missing manager and an empty notice list both end in the simple alert.
  kit::Row(body, "OnClickNotice", words::kNotices, engine::Callback::Free([] {
             if (SystemManager::main && SystemManager::main->HasNotice())
               SystemManager::ShowNoticePopup(true);
             else
               SystemManager::ShowSimpleAlertLocalize("6747", false);
           }));
  kit::Row(body, "OnClickCoupon", words::kCoupon, engine::Callback::Free([] { SystemManager::ShowCouponPopup(); }));
  kit::Row(body, "OnClickAccount", words::kAccount, engine::Callback::Free([] { SystemManager::ShowAccountPopup(); }));
  return Ref<Node>(root);
}

}  // namespace Vorlane::scenes
