// The story's menu, a column of drawn buttons under a round menu button at the top right, and the back
// log, a full-screen transcript of what has been read.
#include "engine/gfx/Graphic.h"
#include "engine/gfx/Image.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/View.h"
#include "game/stage/GameLogCtrl.h"
#include "game/stage/GameMenu.h"
#include "game/stage/ViewGame.h"
#include "scenes/Words.h"
#include "scenes/game/GameViews.h"
#include "scenes/game/StoryArt.h"
#include "scenes/game/StoryViewParts.h"
#include "scenes/kit/Kit.h"
#include "scenes/theme/Art.h"
#include "scenes/theme/Theme.h"

namespace Vorlane::scenes {
namespace {

using engine::Node;
using engine::Ref;
using engine::gfx::Image;
using engine::text::HAlign;
using engine::ui::Padding;
namespace sa = story_art;

constexpr float kMenuButtonSize = 96;
// Counted from the top right corner, so negative goes left and down. The button's centre is 76 in
// and its half size is 48, which leaves 28 units to both edges.
constexpr glm::vec2 kMenuButtonAt{-76, -76};
constexpr float kItemHeight = 112;
constexpr float kItemWidth = 188;
constexpr float kItemIcon = 56;
constexpr float kCardPadding = 16;
constexpr float kMenuEdge = 24;  // from the right edge of the screen to the menu's card
// Rows made up front for each of the four kinds, so 12 in all.
constexpr int kPreMadeRows = 3;
// Used twice: as the height of the bar and as the top inset of the scrolling area. The two must
// agree, or the first rows slide under the bar.
constexpr float kLogBarHeight = 140;
constexpr float kLogSideMargin = 48;
// Opaque: the story under the back log must not show through its lines.
constexpr glm::vec4 kLogBackdrop = theme::Rgb(0x0B0F22, 1.0f);

// One button of the menu: its icon over its word. Returns the icon, whose picture the menu changes.
Ref<Image> MenuItem(Node& column, std::string_view name, art::Icon icon, std::string_view word,
                    engine::Callback action) {
  Node& node = column.AddChild(std::string(name));
  // The size is set on the node as well as in the layout element, because the menu's column leaves
  // the size of its children alone.
  node.SetSizeDelta({kItemWidth, kItemHeight});
  auto element = node.Add<engine::ui::LayoutElement>();
  element->preferredWidth = kItemWidth;
  element->preferredHeight = kItemHeight;
  auto surface = kit::Panel(node, theme::Rgb(0xFFFFFF, 0.05f), 28);
  auto button = node.Add<engine::ui::Button>();
  button->targetGraphic = surface;
  button->onClick.Add(std::move(action));
  // Raised by 16, the icon reaches from 44 above the button's centre to 12 below it, which leaves
  // the lower part of the 112 units for the word.
  Node& iconNode = parts::Placed(node, "icon", {0.5f, 0.5f}, {0, 16}, {kItemIcon, kItemIcon});
  auto image = iconNode.Add<Image>();
  image->SetSprite(art::IconSprite(icon));
  image->SetColor(theme::kOnNight);
  // The icon takes no taps itself; they are for the surface behind it, which is the button's
  // target graphic.
  image->SetRaycastTarget(false);
  parts::Text(node, "word", {0, -34}, {kItemWidth - 12, 32},
              {.size = 24, .color = theme::kOnNightSoft, .align = HAlign::Center});
  node.FindDeep("word")->Get<engine::text::Label>()->SetText(kit::Text(word));
  return image;
}

// Builds the round button and the column it opens, and hands GameMenu the references it works
// with: the column's view, the icons that change and the pictures to change them to. The View goes
// on the node before GameMenu, so it is already there when BindToView runs.
void BuildMenu(Node& place, ViewGame& view) {
  Node& root = place.AddChild("GameMenu");
  root.Stretch();
  auto screen = root.Add<engine::ui::View>();
  auto menu = root.Add<GameMenu>();
  menu->BindToView();
  root.Add<parts::ShowOnStart>();

  Node& toggle = parts::Placed(root, "OnClickMenuButton", {1, 1}, kMenuButtonAt, {kMenuButtonSize, kMenuButtonSize});
  // A corner radius of half the side, 48 of 96, makes the panel a disc.
  kit::Panel(toggle, theme::Rgb(0x0E1226, 0.78f), kMenuButtonSize / 2);
  auto toggleButton = toggle.Add<engine::ui::Button>();
  toggleButton->targetGraphic = toggle.Get<Image>();
  toggleButton->onClick.Add(engine::Bind(menu, &GameMenu::OnClickMenuButton));
  Node& glyph = parts::Placed(toggle, "icon", {0.5f, 0.5f}, {0, 0}, {56, 56});
  glyph.Add<Image>()->SetSprite(art::IconSprite(art::Icon::Menu));
  glyph.Get<Image>()->SetColor(theme::kOnNight);
  glyph.Get<Image>()->SetRaycastTarget(false);

  // The column of buttons drops from under the menu button.
  float height = 7 * kItemHeight + 2 * kCardPadding;
  // The 7 in the height is the number of MenuItem calls below and must change with them. The card
  // comes to 7 * 112 + 32 = 816 high and 188 + 32 = 220 wide.
  float width = kItemWidth + 2 * kCardPadding;
  // The offset is to the card's centre: x is -110 - 24 = -134, so its right edge is 24 from the
  // screen's. y is -76 - 64 - 408 = -548, so its top is at -140, 16 under the round button's lower
  // edge at -124.
  Node& container = parts::Placed(root, "menuContainer", {1, 1},
                                  {-width / 2 - kMenuEdge, kMenuButtonAt.y - 64 - height / 2}, {width, height});
  auto containerView = container.Add<engine::ui::View>();
  containerView->showAnimation = containerView->hideAnimation = engine::ui::ViewAnimation::Scale;
  kit::Surface(container, theme::Rgb(0x0E1226, 0.94f), 36);
  auto& column = *container.Add<engine::ui::VerticalLayoutGroup>();
  column.padding = {kCardPadding, kCardPadding, kCardPadding, kCardPadding};
  column.childAlignment = engine::ui::Alignment::UpperCenter;
  column.controlChildWidth = column.controlChildHeight = false;
  menu->menuContainer = containerView;
  // The order of these calls is the order down the column. The members named as buttons hold the
  // icon images that MenuItem returns, not Button components; items whose picture stays the same
  // drop the result.
  menu->skipButtonIcon =
      MenuItem(container, "SkipScene", art::Icon::Skip, words::kSkip, engine::Bind(menu, &GameMenu::SkipScene));
  menu->autoPlayButton = MenuItem(container, "OnClickAutoPlay", art::Icon::Auto, words::kAuto,
                                  engine::Bind(menu, &GameMenu::OnClickAutoPlay));
  MenuItem(container, "OpenLog", art::Icon::Log, words::kBackLog, engine::Bind(menu, &GameMenu::OpenLog));
  menu->soundButton = MenuItem(container, "OnClickSoundButton", art::Icon::Sound, words::kMusic,
                               engine::Bind(menu, &GameMenu::OnClickSoundButton));
  menu->voiceButton = MenuItem(container, "OnClickVoiceButton", art::Icon::Voice, words::kVoice,
                               engine::Bind(menu, &GameMenu::OnClickVoiceButton));
  MenuItem(container, "OnClickReplay", art::Icon::Replay, words::kStartOver,
           engine::Bind(menu, &GameMenu::OnClickReplay));
  MenuItem(container, "ExitGameByMenu", art::Icon::Exit, words::kLeave, engine::Bind(menu, &GameMenu::ExitGameByMenu));
  container.SetActive(false);

  // The pictures for each state. Those for skipable, no auto play, sound on and voice on are the
  // ones the items were built with; auto play has three states, the others two.
  menu->spriteSkipable = art::IconSprite(art::Icon::Skip);
  menu->spriteUnskipable = art::IconSprite(art::Icon::SkipOff);
  menu->spriteNonAutoPlay = art::IconSprite(art::Icon::Auto);
  menu->spriteAutoPlayStep1 = art::IconSprite(art::Icon::AutoSlow);
  menu->spriteAutoPlayStep2 = art::IconSprite(art::Icon::AutoFast);
  menu->spriteSoundOn = art::IconSprite(art::Icon::Sound);
  menu->spriteSoundOFF = art::IconSprite(art::Icon::SoundOff);
  menu->spriteVoiceOn = art::IconSprite(art::Icon::Voice);
  menu->spriteVoiceOff = art::IconSprite(art::Icon::VoiceOff);
  (void)screen;
  (void)view;
}

// One row of the transcript of a kind.
Ref<GameLogText> LogRow(Node& content, GameLogType type) {
  // The row spans the width of its parent and hangs from its top edge, so a longer text makes it
  // grow downwards.
  Node& node = content.AddChild("logEntry");
  node.SetAnchors({0, 1}, {1, 1});
  node.SetPivot({0.5f, 1});
  auto row = node.Add<GameLogText>();
  row->gamelogType = type;
  row->rect = node;
  // Gives a node a column that sizes its children to its own width and returns it, so the caller
  // can still change the padding.
  auto fill = [](Node& on, Padding padding) -> engine::ui::VerticalLayoutGroup& {
    auto& column = *on.Add<engine::ui::VerticalLayoutGroup>();
    column.spacing = 6;
    column.padding = padding;
    column.controlChildHeight = column.controlChildWidth = true;
    column.expandChildWidth = true;
    return column;
  };
  auto& column = fill(node, {});
  // The row's height follows its wrapped text and padding; no fixed height is set.
  node.Add<engine::ui::ContentSizeFitter>()->vertical = engine::ui::ContentSizeFitter::Fit::PreferredSize;
  // Where the next label goes. The lambda below captures this pointer by reference, so pointing it
  // at another node redirects later labels.
  Node* lines = &node;
  auto line = [&](std::string_view name, const theme::TextStyle& style) {
    auto label = kit::Label(*lines, style, {}, name);
    label->SetWrap(true);
    label->SetRaycastTarget(false);
    return label;
  };
  switch (type) {
    case GameLogType::talk:
      column.padding = {kLogSideMargin, kLogSideMargin, 16, 16};
      // Added before the text, so the speaker's name stands above it. The other kinds leave
      // textSpeaker unset.
      row->textSpeaker = line("textSpeaker", {.size = 28, .color = theme::Rgb(0xF08AA8), .bold = true});
      row->textLog = line("textLog", {.size = 32, .color = theme::kOnNight});
      break;
    case GameLogType::narration:
      column.padding = {kLogSideMargin + 40, kLogSideMargin + 40, 20, 20};
      row->textLog = line("textLog", {.size = 30, .color = theme::kOnNightSoft, .align = HAlign::Center});
      row->textLog->SetItalic(true);
      break;
    case GameLogType::choice: {
      // The offered choices as cards, indented under the lines: the picked one in rose.
      column.padding = {kLogSideMargin + 64, kLogSideMargin + 64, 8, 8};
      Node& card = node.AddChild("card");
      fill(card, {32, 32, 18, 18});
      // Both faces are kept on the row, and the image gets neither here: which one to show depends
      // on whether the choice was picked.
      row->spriteActiveChoice = sa::Box(theme::kRose, theme::Rgb(0xF08AA8), 40);
      row->spriteInactiveChoice = sa::Box(theme::kNightRaised, theme::kNightLine, 40);
      row->backgroundImage = card.Add<Image>();
      // Sliced, so the rounded corners keep their shape while the card grows with its text.
      row->backgroundImage->SetType(Image::Type::Sliced);
      row->backgroundImage->SetPixelsPerUnitMultiplier(1 / art::kArtScale);
      row->backgroundImage->SetRaycastTarget(false);
      // Must come before the label is made, or the text would land beside the card instead of
      // inside it.
      lines = &card;
      row->textLog = line("textLog", {.size = 30, .color = theme::kOnNight, .bold = true, .align = HAlign::Center});
      break;
    }
    case GameLogType::blank:
      // No label at all, so textLog stays unset: the row is just a gap of 20 + 20 = 40 units.
      column.padding = {0, 0, 20, 20};
      break;
  }
  // Every row comes out inactive, whether made up front or by a template, and has to be activated
  // once it is filled.
  node.SetActive(false);
  return row;
}

void BuildLog(Node& place, ViewGame& view) {
  Node& panel = place.AddChild("GameLog");
  panel.Stretch();
  auto log = panel.Add<GameLogCtrl>();
  panel.Add<Image>()->SetColor(kLogBackdrop);  // also keeps taps from the story behind
  view.gameLog = log;
  view.gameLogObject = panel;

  Node& bar = panel.AddChild("bar");
  bar.SetAnchors({0, 1}, {1, 1});
  bar.SetPivot({0.5f, 1});
  bar.SetSizeDelta({0, kLogBarHeight});
  parts::Text(bar, "title", {0, -kLogBarHeight / 2}, {600, 60}, theme::kScreenTitle)
      ->SetText(kit::Text(words::kBackLog));
  // Moves the title's anchor to the bar's top edge, from where its offset of -70 is the middle of
  // the 140 units.
  bar.FindDeep("title")->SetAnchors({0.5f, 1}, {0.5f, 1});
  auto close = kit::IconButton(bar, "HideGameLog", art::Icon::Close, engine::Bind(log, &GameLogCtrl::HideGameLog),
                               theme::kOnNight);
  close->node().SetAnchors({1, 1}, {1, 1});
  // The same distance from the right edge as the menu button, so both sit in one column.
  close->node().SetAnchoredPosition({-76, -kLogBarHeight / 2});

  Node& viewport = panel.AddChild("viewport");
  // Keeps the bar's height free at the top and 40 units at the bottom.
  viewport.Stretch({0, 40, 0, kLogBarHeight});
  // Invisible, but it gives the area a surface that drags can hit between the rows.
  viewport.Add<Image>()->SetColor({0, 0, 0, 0});
  viewport.Add<engine::gfx::RectMask>();
  auto scroll = viewport.Add<engine::ui::ScrollView>();
  Node& content = viewport.AddChild("content");
  // Pinned to the top of the viewport, with no height yet and no layout group: nothing here stacks
  // the rows.
  content.SetAnchors({0, 1}, {1, 1});
  content.SetPivot({0.5f, 1});
  content.SetSizeDelta({0, 0});
  scroll->viewport = viewport;
  scroll->content = content;
  log->scrollRect = scroll;
  log->parentTransform = content;

  Node* contentNode = &content;
  // The templates are functions that build a new row under the given parent. They capture nothing,
  // so they stay valid after this builder returns.
  log->talkTemplate = [](Node& parent) { return LogRow(parent, GameLogType::talk); };
  log->narrationTemplate = [](Node& parent) { return LogRow(parent, GameLogType::narration); };
  log->choiceTemplate = [](Node& parent) { return LogRow(parent, GameLogType::choice); };
  log->blankTemplate = [](Node& parent) { return LogRow(parent, GameLogType::blank); };
  for (int i = 0; i < kPreMadeRows; ++i) {
    log->listTalk.push_back(LogRow(*contentNode, GameLogType::talk));
    log->listNarrations.push_back(LogRow(*contentNode, GameLogType::narration));
    log->listChoice.push_back(LogRow(*contentNode, GameLogType::choice));
    log->listBlank.push_back(LogRow(*contentNode, GameLogType::blank));
  }

  // An empty log says so.
  Node& empty = parts::Placed(panel, "empty", {0.5f, 0.5f}, {0, 0}, {600, 200});
  Node& book = parts::Placed(empty, "icon", {0.5f, 0.5f}, {0, 40}, {96, 96});
  book.Add<Image>()->SetSprite(art::IconSprite(art::Icon::Empty));
  book.Get<Image>()->SetColor(theme::kOnNightSoft);
  book.Get<Image>()->SetRaycastTarget(false);
  parts::Text(empty, "words", {0, -50}, {600, 50}, {.size = 30, .color = theme::kOnNightSoft, .align = HAlign::Center})
      ->SetText(kit::Text(words::kLogEmpty));
  // The notice is a child of the panel, not of the content, so it stays put when the log scrolls.
  log->emptyNotice = empty;
  panel.SetActive(false);
}

}  // namespace

void BuildGameMenu(Node& place, ViewGame& view) {
  // The menu comes first: later siblings draw in front, so the open log covers the menu and its
  // round button.
  BuildMenu(place, view);
  BuildLog(place, view);
}

}  // namespace Vorlane::scenes
