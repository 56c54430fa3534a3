#include <algorithm>

#include "engine/core/Log.h"
#include "game/script/ScriptPage.h"
#include "game/script/ScriptRow.h"
#include "game/stage/BubbleManager.h"
#include "game/stage/GameBubbleCtrl.h"
#include "game/stage/GameManager.h"
#include "game/stage/ViewGame.h"

namespace Vorlane {
namespace {

// The page's own handle of the row, so that a line waiting for the characters never outlives its page.
std::shared_ptr<ScriptRow> PageRow(const ScriptRow& row) {
  if (!GameManager::main || !GameManager::main->currentPage) return nullptr;
  auto& rows = GameManager::main->currentPage->ListRows;
  auto found = std::ranges::find_if(rows, [&](const auto& r) { return r.get() == &row; });
  return found != rows.end() ? *found : nullptr;
}

}  // namespace

void ViewGame::MakeTalkBubble(ScriptRow& row, engine::Callback cb, int index) {
  if (bubbleIndex >= static_cast<int>(ListBubbles.size())) bubbleIndex = 0;
  if (row.script_data.empty() || ListBubbles.empty()) {
    if (ListBubbles.empty()) engine::log::Error("the story view has no talk bubbles");
    cb();
    return;
  }
  if (row.bubble_size == 0 && BubbleManager::main) BubbleManager::main->SetFakeBubbles(row);
  GameManager* game = GameManager::main.Get();
  bool half = BubbleManager::main && BubbleManager::main->IsHalfBubbleSprite();
  if (index >= 0 && game && !game->isSkipping && !half) {
    if (auto pageRow = PageRow(row)) {
      StartRoutine(RoutineMoveWait(pageRow, std::move(cb)));
      return;
    }
  }
  ListBubbles[bubbleIndex++]->ShowBubble(row, std::move(cb));
}

engine::Routine ViewGame::RoutineMoveWait(std::weak_ptr<ScriptRow> weakRow, engine::Callback cb) {
  std::string line = weakRow.lock()->script_data;
  engine::log::Info("RoutineMoveWait [{}] #1", line);
  co_await engine::Until([] { return !GameManager::main || GameManager::main->CheckModelMoveComlete(); });
  engine::log::Info("RoutineMoveWait [{}] #2", line);
  auto row = weakRow.lock();
  // The row ended while its characters moved (a skip, a jump): its line no longer belongs on screen.
  if (!row || !cb) co_return;
  if (bubbleIndex >= static_cast<int>(ListBubbles.size())) bubbleIndex = 0;
  ListBubbles[bubbleIndex++]->ShowBubble(*row, std::move(cb));
}

}  // namespace Vorlane
