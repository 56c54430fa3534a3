/*
 * Logs a spoken line and passes it to the stage with a callback tied to this play of the row,
 * which EndAction cuts off before hiding the bubbles.
 */
#include "game/script/rows/dialogue/RowActionTalk.h"

#include <fmt/format.h>

#include "game/core/SystemManager.h"
#include "game/script/ScriptRow.h"
#include "game/stage/GameManager.h"
#include "game/stage/ViewGame.h"

namespace Vorlane {

RowActionTalk::RowActionTalk(ScriptRow& row) : scriptRow(row) {
  static const engine::Callback nothing = engine::Callback::Free([] {});
  callback = nothing;
}

void RowActionTalk::DoAction(engine::Callback actionCallback, bool isInstant) {
  // A new object for each play: replacing the old one also disables the callback of an earlier
  // play.
  play = std::make_unique<engine::Object>();
  callback = engine::Callback(*play, [done = std::move(actionCallback)] { done(); });
  // A line without a speaker is reported and completed, but neither logged nor shown.
  if (scriptRow.speaker.empty()) {
    scriptRow.speaker.clear();
    SystemManager::ShowMissingFunction(fmt::format("[{0}], 화자 입력되지 않았음", scriptRow.script_data));
    callback();
    return;
  }
  GameManager* game = GameManager::main.Get();
  if (ViewGame::main)
    ViewGame::main->CreateTalkLog(scriptRow.template_, game ? game->GetNotationName(scriptRow) : scriptRow.speaker,
                                  scriptRow.script_data);
  if (!game || (isInstant && game->RenderingPass())) {
    callback();
    return;
  }
  game->SetTalkProcess(scriptRow, callback);
}

void RowActionTalk::EndAction() {
  // Dropped first, so a late bubble can no longer complete this row.
  play.reset();
  if (ViewGame::main) ViewGame::main->HideBubbles();
}

}  // namespace Vorlane
