// The looks of the developer lists and of the button that opens them.
#include "scenes/dev/DevTools.h"

#include <string>

#include "engine/gfx/Canvas.h"
#include "engine/gfx/Image.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Popups.h"
#include "game/core/PopupKeys.h"
#include "game/dev/DevEpisodeRow.h"
#include "game/dev/DevRowCtrl.h"
#include "game/dev/DevRowList.h"
#include "game/dev/DevToolsButton.h"
#include "game/dev/PopupDevEpisodeList.h"
#include "scenes/kit/Kit.h"

namespace Vorlane::scenes {
namespace {

using engine::Node;
using engine::Ref;
using engine::text::HAlign;
using engine::text::Label;
using engine::text::Overflow;
using engine::text::VAlign;
namespace ui = engine::ui;

// The developer's own words: these lists are a tool of the team and are not translated.
constexpr const char* kEpisodesTitle = "Episodes";
constexpr const char* kEpisodesHint = "Starts the episode from its first row, as a new game.";
constexpr const char* kNoEpisodes = "This story has no episodes.";
constexpr const char* kRowsTitle = "Script rows";
constexpr const char* kRowsHint = "The row you pick plays next.";
constexpr const char* kNoRows = "No episode is playing.";
constexpr const char* kSceneCaption = "scene";
constexpr const char* kDevButtonText = "DEV";

// Wider than the game's cards: the rows carry long titles and script lines.
constexpr float kListCardWidth = 840;
constexpr float kEpisodeListHeight = 1040;
constexpr float kRowListHeight = 1060;
constexpr float kEpisodeRowHeight = theme::kControlHeight;
constexpr float kRowEntryHeight = 120;
constexpr float kLineNumberWidth = 96;
constexpr float kSceneWidth = 150;
constexpr float kCurrentMarkWidth = 10;
constexpr float kCurrentMarkInset = 16;
// Above the game's canvases, below its popups, which cover the button while they are up.
constexpr int kDevCanvasOrder = 90;
constexpr glm::vec2 kDevButtonSize{132, 88};
// Under the top bar at the far end from the lobby's mail and notice buttons: clear of the tab bar,
// the story's menu, its bubbles and its narration box.
constexpr float kDevButtonTop = theme::kTopBarHeight + theme::kSmallGap;

constexpr theme::TextStyle kRowTitle{.size = 32, .color = theme::kInk, .bold = true};
constexpr theme::TextStyle kLineNumber{.size = 30, .color = theme::kRoseDeep, .bold = true, .align = HAlign::Center};
constexpr theme::TextStyle kTemplate{.size = 28, .color = theme::kInk, .bold = true};
constexpr theme::TextStyle kScene{.size = 24, .color = theme::kInkSoft, .align = HAlign::Right};
constexpr theme::TextStyle kData{.size = 28, .color = theme::kInkSoft};
constexpr theme::TextStyle kDevButton{.size = 30, .color = theme::kGold, .bold = true, .align = HAlign::Center};

void Height(Node& node, float height) {
  auto element = node.Add<ui::LayoutElement>();
  element->minHeight = element->preferredHeight = height;
}

// A label at a fixed place of its row: anchored to the row's left and right edges at the given insets,
// centred on a line `y` units from the row's top.
Ref<Label> RowLabel(Node& row, const char* name, const theme::TextStyle& style, float left, float right, float y,
                    float height) {
  auto label = kit::Label(row, style, {}, name);
  Node& node = label->node();
  node.SetAnchors({0, 1}, {1, 1});
  node.SetPivot({0, 0.5f});
  node.SetSizeDelta({-(left + right), height});
  node.SetAnchoredPosition({left, -y});
  label->SetWrap(false);
  label->SetOverflow(Overflow::Ellipsis);
  label->SetAlignment(style.align, VAlign::Middle);
  label->SetRaycastTarget(false);
  return label;
}

// The card of a developer list: its title, a line saying what a tap does, and the scrolling list.
kit::List ListCard(kit::Card& card, const char* title, const char* hint, const char* empty, float height,
                   const char* name) {
  kit::Label(*card.body, theme::kTitleText, {}, "title")->SetText(title);
  kit::Label(*card.body, theme::kHintText, {}, "hint")->SetText(hint);
  auto list = kit::ScrollList(*card.body, {}, height, name);
  if (auto words = list.empty->FindDeep("emptyText"))
    if (auto label = words->Get<Label>()) label->SetText(empty);
  return list;
}

Ref<DevEpisodeRow> EpisodeRow(Node& content) {
  Node& row = content.AddChild("OnClickRow");
  Height(row, kEpisodeRowHeight);
  auto backing = kit::Panel(row, theme::kCreamDeep, 24);
  auto script = row.Add<DevEpisodeRow>();
  script->textTitle = RowLabel(row, "textTitle", kRowTitle, 32, 96, kEpisodeRowHeight / 2, 60);
  // A long title gives up a little size before it loses its end.
  script->textTitle->SetOverflow(Overflow::Shrink);
  script->textTitle->SetSizeRange(24, kRowTitle.size);
  auto play = kit::Icon(row, art::Icon::Play, 40, theme::kRose);
  play->SetRaycastTarget(false);
  play->node().SetAnchors({1, 0.5f}, {1, 0.5f});
  play->node().SetPivot({1, 0.5f});
  play->node().SetAnchoredPosition({-32, 0});
  auto button = row.Add<ui::Button>();
  button->targetGraphic = backing;
  button->onClick.Add(engine::Bind(script, &DevEpisodeRow::OnClickRow));
  row.SetActive(false);
  return script;
}

// An entry: the line number on the left; the template and the scene id above the row's text.
Ref<DevRowCtrl> RowEntry(Node& content, Ref<Node> popup) {
  Node& row = content.AddChild("OnClickRowButton");
  Height(row, kRowEntryHeight);
  auto backing = kit::Panel(row, theme::kCreamDeep, 24);
  auto script = row.Add<DevRowCtrl>();
  // A rose edge on the left of the row being played.
  Node& mark = row.AddChild("currentMark");
  mark.Add<ui::LayoutElement>()->ignoreLayout = true;
  mark.SetAnchors({0, 0}, {0, 1});
  mark.SetPivot({0, 0.5f});
  mark.SetSizeDelta({kCurrentMarkWidth, -2 * kCurrentMarkInset});
  mark.SetAnchoredPosition({kCurrentMarkInset, 0});
  kit::Panel(mark, theme::kRose, kCurrentMarkWidth / 2)->SetRaycastTarget(false);
  mark.SetActive(false);
  script->currentMark = mark;
  float text = kLineNumberWidth + 8;
  script->textLineNumber = RowLabel(row, "textLineNumber", kLineNumber, 8, 0, kRowEntryHeight / 2, 56);
  script->textLineNumber->node().SetAnchors({0, 1}, {0, 1});
  script->textLineNumber->node().SetSizeDelta({kLineNumberWidth, 56});
  script->textTemplate = RowLabel(row, "textTemplate", kTemplate, text, kSceneWidth + 24, 36, 44);
  script->textSceneID = RowLabel(row, "textSceneID", kScene, 0, 24, 36, 44);
  script->textSceneID->node().SetAnchors({1, 1}, {1, 1});
  script->textSceneID->node().SetPivot({1, 0.5f});
  script->textSceneID->node().SetSizeDelta({kSceneWidth - 80, 44});
  script->textSceneID->node().SetAnchoredPosition({-24, -36});
  auto caption = RowLabel(row, "sceneCaption", kScene, 0, 0, 36, 44);
  caption->node().SetAnchors({1, 1}, {1, 1});
  caption->node().SetPivot({1, 0.5f});
  caption->node().SetSizeDelta({80, 44});
  caption->node().SetAnchoredPosition({-24 - (kSceneWidth - 80) - 4, -36});
  caption->SetText(kSceneCaption);
  script->textData = RowLabel(row, "textData", kData, text, 24, 84, 44);
  // Script text is shown as the author wrote it, tags and all.
  script->textData->SetRichText(false);
  auto button = row.Add<ui::Button>();
  button->targetGraphic = backing;
  // The list closes first, so that the row is seen as it plays (or the alert, when there is no row).
  button->onClick.Add(engine::Callback(*script, [popup] {
    if (popup)
      if (auto p = popup->Get<ui::Popup>()) p->Close();
  }));
  button->onClick.Add(engine::Bind(script, &DevRowCtrl::OnClickRowButton));
  row.SetActive(false);
  return script;
}

}  // namespace

Ref<Node> BuildDevEpisodeList(Node& layer) {
  auto card = kit::PopupCard(layer, {.key = popup_key::kDevEpisode, .closeButton = true, .width = kListCardWidth});
  auto popup = card.root->Add<PopupDevEpisodeList>();
  auto list = ListCard(card, kEpisodesTitle, kEpisodesHint, kNoEpisodes, kEpisodeListHeight, "listRow");
  popup->scroll = list.scroll;
  Ref<Node> content = list.content;
  popup->makeRow = [content]() -> Ref<DevEpisodeRow> { return content ? EpisodeRow(*content) : Ref<DevEpisodeRow>(); };
  return card.root;
}

Ref<Node> BuildDevRowList(Node& layer) {
  auto card = kit::PopupCard(layer, {.key = DevToolsButton::kRowListKey, .closeButton = true, .width = kListCardWidth});
  auto popup = card.root->Add<DevRowList>();
  auto list = ListCard(card, kRowsTitle, kRowsHint, kNoRows, kRowListHeight, "listRow");
  popup->scroll = list.scroll;
  Ref<Node> content = list.content;
  Ref<Node> root = card.root;
  popup->makeRow = [content, root]() -> Ref<DevRowCtrl> {
    return content ? RowEntry(*content, root) : Ref<DevRowCtrl>();
  };
  return card.root;
}

void RegisterDevPopups() {
  ui::Popups::Register(std::string(popup_key::kDevEpisode), BuildDevEpisodeList);
  ui::Popups::Register(DevToolsButton::kRowListKey, BuildDevRowList);
}

void InstallDevTools(engine::Runtime& runtime) {
  RegisterDevPopups();
  engine::BuildScope scope;
  Node& canvasNode = runtime.keptRoot().AddChild("DevCanvas");
  canvasNode.Add<engine::gfx::Canvas>()->SetSortOrder(kDevCanvasOrder);
  Node& tools = canvasNode.AddChild("DevTools");
  tools.Stretch();
  auto script = tools.Add<DevToolsButton>();

  bool rtl = theme::IsRightToLeft(kit::Language());
  float side = rtl ? 0.0f : 1.0f;
  glm::vec2 centre{(kDevButtonSize.x / 2 + theme::kSmallGap) * (rtl ? 1 : -1), -(kDevButtonTop + kDevButtonSize.y / 2)};
  Node& place = kit::Placed(tools, "devButton", {side, 1}, centre, kDevButtonSize);
  auto button = kit::Button(place, "OnClickDevTools", {}, engine::Bind(script, &DevToolsButton::OnClickDevTools),
                            kit::ButtonStyle::Secondary);
  button->node().Stretch();
  if (auto background = button->node().Get<engine::gfx::Image>()) background->SetColor(theme::kNightRaised);
  if (auto labelNode = button->node().Find("label"))
    if (auto label = labelNode->Get<Label>()) {
      kit::Style(*label, kDevButton);
      label->SetText(kDevButtonText);
    }
  script->button = place;
  place.SetActive(DevToolsButton::IsAvailable());
}

}  // namespace Vorlane::scenes
