#include "game/dev/DevRowList.h"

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
  if (currentEntry && scroll->content) {
    engine::ui::LayoutEngine::Rebuild(node());
    scroll->ScrollTo(*currentEntry);
  }
}

}  // namespace Vorlane
