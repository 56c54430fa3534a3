/*
 * Logs the line and hands the callback to the narration box, which EndAction hides.
 */
#include "game/script/rows/dialogue/RowActionNarration.h"

#include "game/script/ScriptRow.h"
#include "game/stage/GameManager.h"
#include "game/stage/ViewGame.h"

namespace Vorlane {

void RowActionNarration::DoAction(engine::Callback actionCallback, bool isInstant) {
  if (ViewGame::main) ViewGame::main->CreateNarrationLog(scriptRow.script_data);
  GameManager* game = GameManager::main.Get();
  // Being instant is not enough to leave the box out: RenderingPass must hold too. The log entry
  // is already written by then.
  if (!ViewGame::main || (isInstant && game && game->RenderingPass())) {
    actionCallback();
    return;
  }
  ViewGame::main->ShowNarration(scriptRow.script_data, !scriptRow.controlAlternativeName.empty(),
                                std::move(actionCallback));
}

void RowActionNarration::EndAction() {
  if (ViewGame::main) ViewGame::main->HideNarration();
}

}  // namespace Vorlane
