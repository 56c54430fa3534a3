#include "engine/gfx/Image.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "game/core/views/ImageRequireDownload.h"
#include "game/lobby/items/ViewItemList.h"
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

constexpr glm::vec2 kCell{250, 290};

ui::LayoutElement& Height(Node& node, float height) {
  auto element = node.Get<ui::LayoutElement>();
  if (!element) element = node.Add<ui::LayoutElement>();
  element->preferredHeight = element->minHeight = height;
  return *element;
}

Ref<Label> Line(Node& parent, const theme::TextStyle& style, std::string_view name, std::string_view textId = {}) {
  auto label = kit::Label(parent, style, textId, name);
  label->SetWrap(false);
  label->SetOverflow(engine::text::Overflow::Shrink);
  label->SetSizeRange(std::max(16.0f, style.size * 0.6f), style.size);
  return label;
}

Ref<ItemElement> MakeItem(Node& grid) {
  Node& cell = grid.AddChild("ItemElement");
  auto backing = kit::Panel(cell, theme::kCream, 28);
  auto element = cell.Add<ItemElement>();
  Node& icon = cell.AddChild("thumbnailImage");
  icon.SetAnchors({0.5f, 1}, {0.5f, 1});
  icon.SetPivot({0.5f, 1});
  icon.SetAnchoredPosition({0, -24});
  icon.SetSizeDelta({170, 170});
  auto image = icon.Add<gfx::Image>();
  image->SetPreserveAspect(true);
  image->SetRaycastTarget(false);
  auto download = icon.Add<ImageRequireDownload>();
  download->targetImage = image;
  element->thumbnailImage = download;
  auto count = Line(cell, {.size = 26, .color = theme::kInk, .align = HAlign::Center}, "textQuntity");
  count->node().SetAnchors({0, 0}, {1, 0});
  count->node().SetPivot({0.5f, 0});
  count->node().SetSizeDelta({-24, 60});
  count->node().SetAnchoredPosition({0, 18});
  element->textQuntity = count;
  auto button = cell.Add<ui::Button>();
  button->targetGraphic = backing;
  button->onClick.Add(engine::Bind(element, &ItemElement::OnClickItem));
  element->button = button;
  return element;
}

}  // namespace

Ref<Node> BuildViewItemList(Node& canvas) {
  auto view = kit::Screen(canvas, "ViewItemList", ui::ViewAnimation::Fade);
  Node& root = view->node();
  auto items = root.Add<ViewItemList>();
  items->BindToView();
  Node& body = root.AddChild("body");
  body.Stretch({theme::kMargin, kLobbyTabHeight + theme::kGap, theme::kMargin, kLobbyTopHeight});
  auto& column = *body.Add<ui::VerticalLayoutGroup>();
  column.spacing = theme::kGap;
  column.expandChildWidth = true;
  Height(Line(body, {.size = 44, .color = theme::kOnNight, .bold = true}, "title", words::kGifts)->node(), 84);
  auto status = Line(body, {.size = 30, .color = theme::kOnNight}, "textCollectionStatus");
  Height(status->node(), 48);
  items->textCollectionStatus = status;
  auto gauge = kit::ProgressBar(body, "special_gauge");
  Height(gauge->node(), 20);
  if (theme::IsRightToLeft(kit::Language())) gauge->node().SetLocalScale({-1, 1, 1});
  items->special_gauge = gauge;

  auto list = kit::ScrollList(body, words::kNoItems, 700, "itemList");
  list.scroll->node().Get<ui::LayoutElement>()->flexibleHeight = 1;
  Node& cells = list.content->AddChild("grid");
  auto& grid = *cells.Add<ui::GridLayoutGroup>();
  grid.cellSize = kCell;
  grid.spacing = {theme::kGap, theme::kGap};
  grid.childAlignment = ui::Alignment::UpperCenter;
  Ref<Node> gridNode(cells);
  items->makeElement = [gridNode]() -> Ref<ItemElement> { return gridNode ? MakeItem(*gridNode) : nullptr; };

  auto special = kit::Button(body, "OnClickSpecialEpisode", words::kSpecialStory,
                             engine::Bind(items, &ViewItemList::OnClickSpecialEpisode), kit::ButtonStyle::Gold);
  items->btnSpecialEpisode = Ref<Node>(special->node());
  special->node().SetActive(false);
  return Ref<Node>(root);
}

}  // namespace Vorlane::scenes
