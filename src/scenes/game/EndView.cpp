/*
 * Builds the screen shown when an episode ends, as one fading view that holds two alternative
 * cards: one for a story that goes on, one for a story line that closes. Both cards come from the
 * same frame helper and differ in the buttons stacked into them afterwards. The script on the
 * view's root node receives references to the cards, labels and reward buttons, and handles the
 * clicks. A flow step brings the view up by its name.
 */
#include "engine/gfx/Graphic.h"
#include "engine/gfx/Image.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Flow.h"
#include "engine/ui/Layout.h"
#include "engine/ui/View.h"
#include "game/stage/GameManager.h"
#include "game/stage/ViewEpisodeEnd.h"
#include "scenes/Words.h"
#include "scenes/game/GameViews.h"
#include "scenes/kit/Kit.h"
#include "scenes/theme/Theme.h"

namespace Vorlane::scenes {
namespace {

using engine::Node;
using engine::Ref;
namespace ui = engine::ui;

constexpr float kFrameWidth = 780;
constexpr theme::TextStyle kMessage{
    .size = 32, .color = theme::kRoseDeep, .bold = true, .align = engine::text::HAlign::Center};
constexpr theme::TextStyle kEpisodeTitle{
    .size = 50, .color = theme::kInk, .bold = true, .align = engine::text::HAlign::Center};

// What the caller needs from a built card: the labels to hand to the script, and the column into
// which it adds its buttons.
struct Frame {
  Ref<Node> root;
  Ref<engine::gfx::CanvasGroup> canvas;
  Ref<Node> column;
  Ref<engine::text::Label> title, message;
};

// A cream card in the middle of the screen whose column grows with what it holds.
Frame MakeFrame(Node& parent, const char* name) {
  Node& root = parent.AddChild(name);
  root.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  root.SetPivot({0.5f, 0.5f});
  // Only the width lasts: the fitter below sets the height from the content, so 600 is just a
  // starting value.
  root.SetSizeDelta({kFrameWidth, 600});
  auto canvas = root.Add<engine::gfx::CanvasGroup>();
  kit::Surface(root, theme::kCream);
  // The layout stacks children in the order they are added: message, title, rule, then whatever
  // buttons the caller appends.
  auto& column = *root.Add<ui::VerticalLayoutGroup>();
  column.padding = {theme::kMargin, theme::kMargin, theme::kMargin + 8, theme::kMargin};
  column.spacing = theme::kGap;
  column.expandChildWidth = true;
  column.childAlignment = ui::Alignment::MiddleCenter;
  root.Add<ui::ContentSizeFitter>()->vertical = ui::ContentSizeFitter::Fit::PreferredSize;

  // The card is its own column, so root and column name the same node.
  Frame frame{.root = root, .canvas = canvas, .column = root};
  frame.message = kit::Label(root, kMessage, {}, "message");
  frame.title = kit::Label(root, kEpisodeTitle, {}, "episodeTitle");
  frame.title->SetOverflow(engine::text::Overflow::Shrink);
  // The layout widens this node to the whole column, so the visible 140-unit bar is a child of it,
  // which keeps its own width and stays centred.
  Node& rule = root.AddChild("rule");
  rule.Add<ui::LayoutElement>()->preferredHeight = 6;
  Node& mark = rule.AddChild("mark");
  mark.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  mark.SetSizeDelta({140, 6});
  kit::Panel(mark, theme::kRose, 3)->SetRaycastTarget(false);
  return frame;
}

// The reward button: its label is the view's caption of the ad reward.
Ref<ui::Button> RewardButton(Node& parent, Ref<ViewEpisodeEnd> view, Ref<engine::text::Label>& caption) {
  auto button = kit::Button(parent, "OnClickReceiveClearReward", {},
                            engine::Bind(view, &ViewEpisodeEnd::OnClickReceiveClearReward), kit::ButtonStyle::Gold);
  // The button starts without text; its label goes out through the reference parameter, straight
  // into the script's field.
  caption = button->node().GetInChildren<engine::text::Label>(true);
  return button;
}

// Two quiet buttons side by side.
Node& ButtonRow(Node& parent) {
  Node& row = parent.AddChild("row");
  auto& layout = *row.Add<ui::HorizontalLayoutGroup>();
  layout.spacing = theme::kGap;
  layout.expandChildWidth = true;
  row.Add<ui::LayoutElement>()->preferredHeight = theme::kControlHeight;
  return row;
}

}  // namespace

// Needs the scene's view place, flow and game set beforehand. The flow's base steps must also be
// assigned already, as a later assignment would drop the step appended here.
void BuildEndView(GameSceneParts& scene) {
  auto view = kit::Screen(*scene.viewPlace, "ViewEpisodeEnd", ui::ViewAnimation::Fade);
  view->showSeconds = 0.5f;
  Node& root = view->node();
  auto script = root.Add<ViewEpisodeEnd>();
  script->BindToView();

  // Added before the cards, so that it is drawn behind them.
  Node& background = root.AddChild("backgroundImage");
  background.Stretch();
  auto backgroundImage = background.Add<engine::gfx::Image>();
  backgroundImage->SetColor(theme::kNight);
  script->backgroundImage = backgroundImage;
  // The next chapter follows.
  Frame regular = MakeFrame(root, "regularEndFrame");
  script->regularEndFrame = regular.root;
  script->regularCanvas = regular.canvas;
  script->textRegularMessage = regular.message;
  script->textRegularEpisodeTitle = regular.title;
  kit::Button(*regular.column, "OnClickNextEpisodePlay", words::kNextEpisode,
              engine::Bind(script, &ViewEpisodeEnd::OnClickNextEpisodePlay));
  script->rewardButton1 = RewardButton(*regular.column, script, script->textAdRewardMessage1);
  Node& regularRow = ButtonRow(*regular.column);
  kit::Button(regularRow, "OnClickRetryEpisode", words::kReadAgain,
              engine::Bind(script, &ViewEpisodeEnd::OnClickRetryEpisode), kit::ButtonStyle::Secondary);
  kit::Button(regularRow, "OnClickReturnLobby", words::kLobby,
              engine::Bind(script, &ViewEpisodeEnd::OnClickReturnLobby), kit::ButtonStyle::Secondary);

  // The story line ends here.
  Frame ending = MakeFrame(root, "sideEndingEndFrame");
  script->sideEndingEndFrame = ending.root;
  script->sideEndingCanvas = ending.canvas;
  script->textEndingMessage = ending.message;
  script->textEndingEpisodeTitle = ending.title;
  // With no next episode to offer, the lobby button takes the leading place and the default style.
  kit::Button(*ending.column, "OnClickReturnLobby", words::kLobby,
              engine::Bind(script, &ViewEpisodeEnd::OnClickReturnLobby));
  script->rewardButton2 = RewardButton(*ending.column, script, script->textAdRewardMessage2);
  kit::Button(*ending.column, "OnClickRetryEpisode", words::kReadAgain,
              engine::Bind(script, &ViewEpisodeEnd::OnClickRetryEpisode), kit::ButtonStyle::Secondary);

  // Neither card is active after building; which one appears is decided later, through the
  // references stored in the script.
  regular.root->SetActive(false);
  ending.root->SetActive(false);

  // The name to show must match the one given to the screen above.
  scene.flow->steps.push_back({.category = "Game", .name = "showEpisodeEnd", .show = {"ViewEpisodeEnd"}});
  // The back key leads to the lobby from here, not to the quit confirm.
  view->back.Add(engine::Bind(script, &ViewEpisodeEnd::OnClickReturnLobby));
  // This is the view's own node, so one entry serves both cards.
  scene.game->backExceptionViews.push_back(Ref<Node>(root));
}

}  // namespace Vorlane::scenes
