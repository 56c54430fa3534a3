// The popups of the story with a script of their own: the "to be continued" card and the change of an
// ability.
#include "engine/gfx/Image.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Popups.h"
#include "game/core/PopupKeys.h"
#include "game/core/views/ImageRequireDownload.h"
#include "game/core/views/PopupGameAbility.h"
#include "game/stage/PopupToBeContinue.h"
#include "scenes/Builders.h"
#include "scenes/Words.h"
#include "scenes/kit/Kit.h"

namespace Vorlane::scenes {
namespace {

using engine::Node;
using engine::Ref;

constexpr float kAbilitySeconds = 2.5f;
constexpr float kAbilityIconSize = 112;
constexpr float kValueWidth = 260;
constexpr float kValueHeight = 110;

constexpr theme::TextStyle kContinueText{
    .size = 38, .color = theme::kInk, .bold = true, .align = engine::text::HAlign::Center};
constexpr theme::TextStyle kValueText{
    .size = 64, .color = theme::kOnAccent, .bold = true, .align = engine::text::HAlign::Center};
constexpr theme::TextStyle kAbilityName{
    .size = 36, .color = theme::kInk, .bold = true, .align = engine::text::HAlign::Center};

// The card that closes an episode: the title, then where the story goes on. A tap anywhere, or the back
// key, closes it as its button does.
Ref<Node> ToBeContinue(Node& layer) {
  auto card =
      kit::PopupCard(layer, {.key = popup_key::kToBeContinue, .titleId = words::kToBeContinued, .dismissOnTap = true});
  if (card.title)
    kit::Style(
        *card.title,
        theme::TextStyle{.size = 48, .color = theme::kRoseDeep, .bold = true, .align = engine::text::HAlign::Center});
  card.Text(kContinueText);
  card.Answer("positive", words::kOk, true, kit::ui::Popup::kNoAction);
  card.root->Add<PopupToBeContinue>();
  return card.root;
}

// A fixed-size cell of a column, for pictures and pills that keep their size.
Node& Cell(Node& column, const char* name, float height) {
  Node& cell = column.AddChild(name);
  auto element = cell.Add<engine::ui::LayoutElement>();
  element->preferredHeight = element->minHeight = height;
  return cell;
}

Node& Centered(Node& cell, const char* name, glm::vec2 size) {
  Node& node = cell.AddChild(name);
  node.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  node.SetSizeDelta(size);
  return node;
}

// The ability's icon, its name, and the change on a pill: gold for a gain, rose for a loss. It goes by
// itself.
Ref<Node> GameAbility(Node& layer) {
  auto card = kit::PopupCard(
      layer, {.key = popup_key::kGameAbility, .dismissOnTap = true, .autoCloseSeconds = kAbilitySeconds});
  auto script = card.root->Add<PopupGameAbility>();

  // The ability's own picture, over a drawn mark that shows while it loads or when there is none.
  Node& iconRow = Cell(*card.body, "iconRow", kAbilityIconSize);
  Node& mark = Centered(iconRow, "mark", {kAbilityIconSize, kAbilityIconSize});
  kit::Panel(mark, theme::kCreamDeep, kAbilityIconSize / 2)->SetRaycastTarget(false);
  auto plus = kit::Icon(mark, art::Icon::Plus, kAbilityIconSize * 0.5f, theme::kRose);
  plus->node().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  plus->node().SetAnchoredPosition({0, 0});
  Node& iconNode = Centered(iconRow, "abilityIcon", {kAbilityIconSize, kAbilityIconSize});
  auto icon = iconNode.Add<engine::gfx::Image>();
  icon->SetRaycastTarget(false);
  auto download = iconNode.Add<ImageRequireDownload>();
  download->targetImage = icon;
  script->abilityIcon = download;

  script->textAbilityName = kit::Label(*card.body, kAbilityName, {}, "textAbilityName");

  Node& pill = Centered(Cell(*card.body, "valueRow", kValueHeight), "body", {kValueWidth, kValueHeight});
  script->body = kit::Panel(pill, theme::kGold, kValueHeight / 2);
  script->body->SetRaycastTarget(false);
  script->positiveBodyColor = theme::kGoldDeep;
  script->negativeBodyColor = theme::kRose;
  auto value = kit::Label(pill, kValueText, {}, "textAbilityMessage");
  value->node().Stretch();
  value->SetAlignment(engine::text::HAlign::Center, engine::text::VAlign::Middle);
  value->SetRaycastTarget(false);
  script->textAbilityMessage = value;
  return card.root;
}

}  // namespace

void RegisterStoryPopups() {
  engine::ui::Popups::Register(std::string(popup_key::kToBeContinue), [](Node& layer) { return ToBeContinue(layer); });
  engine::ui::Popups::Register(std::string(popup_key::kGameAbility), [](Node& layer) { return GameAbility(layer); });
}

}  // namespace Vorlane::scenes
