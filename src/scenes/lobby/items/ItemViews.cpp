/*
 * Builds the item list page in code and wires it to a ViewItemList component. BuildViewItemList
 * lays the status line, gauge, scrolling grid and special story button down the page, and hands
 * the component the nodes it works with. Cells are made on demand: the component is given
 * makeElement, and a call to it has MakeItem add a cell to the grid.
 */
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

constexpr glm::vec2 kCell{250, 290};

// In a 290 tall cell the picture takes 24 to 194 from the top and the count 18 to 78 from the
// bottom, so 18 stay free between them.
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
  // The picture lets presses through to the backing, which the button uses as its graphic.
  image->SetRaycastTarget(false);
  auto download = icon.Add<ImageRequireDownload>();
  download->targetImage = image;
  element->thumbnailImage = download;
  auto count = kit::Line(cell, {.size = 26, .color = theme::kInk, .align = HAlign::Center}, "textQuntity");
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
  auto page = kit::LobbyPage(canvas, "ViewItemList", {.headingId = words::kGifts});
  auto items = page.root().Add<ViewItemList>();
  items->BindToView();
  Node& body = *page.body;
  auto status = kit::Line(body, {.size = 30, .color = theme::kOnNight}, "textCollectionStatus");
  kit::Height(status->node(), 48);
  items->textCollectionStatus = status;
  auto gauge = kit::ProgressBar(body, "special_gauge");
  kit::Height(gauge->node(), 20);
  // Mirrored so that the gauge fills from the right.
  if (kit::RightToLeft()) gauge->node().SetLocalScale({-1, 1, 1});
  items->special_gauge = gauge;

  auto list = page.AddList(words::kNoItems, "itemList");
  Node& cells = list.content->AddChild("grid");
  kit::Grid(cells, kCell, {theme::kGap, theme::kGap}).childAlignment = ui::Alignment::UpperCenter;
  Ref<Node> gridNode(cells);
  // Captures a Ref and tests it, so that a call without a live grid gives null.
  items->makeElement = [gridNode]() -> Ref<ItemElement> { return gridNode ? MakeItem(*gridNode) : nullptr; };

  auto special = kit::Button(body, "OnClickSpecialEpisode", words::kSpecialStory,
                             engine::Bind(items, &ViewItemList::OnClickSpecialEpisode), kit::ButtonStyle::Gold);
  items->btnSpecialEpisode = Ref<Node>(special->node());
  special->node().SetActive(false);
  return Ref<Node>(page.root());
}

}  // namespace Vorlane::scenes
