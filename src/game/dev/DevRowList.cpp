#include "game/dev/DevRowList.h"

#include <algorithm>

#include "engine/gfx/Graphic.h"
#include "engine/scene/Node.h"
#include "engine/ui/Layout.h"
#include "game/dev/DevRowCtrl.h"
#include "game/script/ScriptPage.h"
#include "game/script/ScriptRow.h"
#include "game/stage/GameManager.h"

namespace Vorlane {

void DevRowList::InitRowList() {
  auto* game = GameManager::main.Get();
  if (game && game->currentPage)
    InitRowList(game->currentPage->ListRows, game->currentRow().get());
  else
    InitRowList({}, nullptr);
}

void DevRowList::InitRowList(const std::vector<std::shared_ptr<ScriptRow>>& rows, const ScriptRow* current) {
  for (auto& entry : listRow)
    if (entry) entry->node().SetActive(false);
  engine::Node* currentEntry = nullptr;
  for (size_t i = 0; i < rows.size(); ++i) {
    while (i >= listRow.size() && makeRow) {
      auto made = makeRow();
      if (!made) break;
      listRow.push_back(made);
    }
    if (i >= listRow.size()) break;
    if (!listRow[i]) continue;
    listRow[i]->InitDevRow(rows[i]);
    if (rows[i].get() == current) currentEntry = &listRow[i]->node();
  }
  if (!scroll) return;
  scroll->SetNormalizedPosition({0, 1});
  // The row being played is where a developer looks first; the list is laid out now so that its
  // place is known before the first frame draws it.
  if (!currentEntry || !scroll->content) return;
  engine::ui::LayoutEngine::Rebuild(node());
  // Measured in the content's own units: the popup may still be growing into place.
  auto content = engine::gfx::CanvasRectOf(*scroll->content);
  auto entry = engine::gfx::CanvasRectOf(*currentEntry);
  float laidOut = scroll->content->Size().y;
  if (content.height <= 0 || laidOut <= 0) return;
  float along = (content.Max().y - entry.Max().y) * laidOut / content.height;
  scroll->SetOffset(std::clamp(along, 0.0f, scroll->MaxOffset()));
}

}  // namespace Vorlane
