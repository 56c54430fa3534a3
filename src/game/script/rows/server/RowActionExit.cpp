/*
 * Ends the episode through GameManager, either directly or by the popup's two choices, and drops
 * the completion it is given.
 */
#include "game/script/rows/server/RowActionExit.h"

#include "engine/core/Log.h"
#include "game/core/SystemManager.h"
#include "game/core/UserManager.h"
#include "game/script/ScriptRow.h"
#include "game/stage/GameManager.h"

namespace Vorlane {

RowActionExit::RowActionExit(ScriptRow& row) : scriptRow(row), targetEpisodeID(row.dest_episode_id) {}

void RowActionExit::DoAction(engine::Callback, bool) {
  int target = targetEpisodeID;
  // Zero and negative ids both become 0, so a row with -1 finishes as FinishEpisodePlay(0).
  if (target <= 0) {
    engine::log::Info("RowActionExit Call");
    target = 0;
  } else {
    engine::log::Info("RowActionExit Call with [{}]", target);
  }
  GameManager* game = GameManager::main.Get();
  if (!game) return;
  // Without a UserManager the play counts as recorded and finishes without the popup.
  if (!UserManager::main || UserManager::main->useRecord) {
    game->FinishEpisodePlay(target);
    return;
  }
  SystemManager::ShowConfirmPopup(SystemManager::GetLocalizedText("6203"), engine::Bind(game, &GameManager::RetryPlay),
                                  engine::Bind(game, &GameManager::EndGame));
  game->isPlaying = false;
}

}  // namespace Vorlane
