/*
 * Logs the time-passing text and plays it as a full-screen caption, or completes at once for an
 * instant play or when there is no view. DoAction looks at the next row to decide how the caption
 * should end, and EndAction takes the fade image away when skipping begins.
 */
#include "game/script/rows/dialogue/RowActionFlowTime.h"

#include "engine/gfx/Image.h"
#include "engine/tween/Tween.h"
#include "game/script/ScriptPage.h"
#include "game/script/ScriptRow.h"
#include "game/stage/GameManager.h"
#include "game/stage/ViewGame.h"

namespace Vorlane {

RowActionFlowTime::RowActionFlowTime(ScriptRow& row) : scriptRow(row) {
  // One shared do-nothing callback, so calling the member before the first DoAction has no effect.
  static const engine::Callback nothing = engine::Callback::Free([] {});
  callback = nothing;
}

void RowActionFlowTime::DoAction(engine::Callback actionCallback, bool isInstant) {
  callback = std::move(actionCallback);
  GameManager* game = GameManager::main.Get();
  if (game) game->isWaitingScreenTouch = false;
  if (ViewGame::main) ViewGame::main->CreateNarrationLog(scriptRow.script_data);
  if (isInstant || !ViewGame::main) {
    callback();
    return;
  }
  std::shared_ptr<ScriptRow> next =
      game && game->currentPage ? game->currentPage->GetNextRowWithoutIncrement() : nullptr;
  // These three commands bring in a new picture; no next row counts as false.
  bool isBackground =
      next && (next->template_ == "background" || next->template_ == "move_in" || next->template_ == "illust");
  // The caption clears the hold itself when it ends; the callback is not handed on.
  ViewGame::main->FlowTimeAnim(scriptRow.script_data, scriptRow.voice, !scriptRow.controlAlternativeName.empty(),
                               isBackground);
}

void RowActionFlowTime::EndAction() {
  GameManager* game = GameManager::main.Get();
  if (!game || !game->isSkipping || !ViewGame::main || !ViewGame::main->fadeImage) return;
  auto& fade = *ViewGame::main->fadeImage;
  // A fully transparent fade image has nothing to take away.
  if (fade.color().a <= 0) return;
  // Its tweens are stopped before the node is switched off, so none goes on changing the hidden
  // image.
  engine::tween::KillTweensOf(fade);
  fade.node().SetActive(false);
}

}  // namespace Vorlane
