/*
 * Shows the row's text as a game message and completes in the same call; an instant play or an
 * empty text just completes.
 */
#include "game/script/rows/dialogue/RowActionGameMessage.h"

#include "game/core/SystemManager.h"
#include "game/core/TextParse.h"
#include "game/script/ScriptRow.h"
#include "game/stage/GameManager.h"

namespace Vorlane {

RowActionGameMessage::RowActionGameMessage(ScriptRow& row) : scriptRow(row) {
  // Gives the member a harmless value until DoAction replaces it.
  static const engine::Callback nothing = engine::Callback::Free([] {});
  callback = nothing;
}

void RowActionGameMessage::DoAction(engine::Callback actionCallback, bool isInstant) {
  callback = std::move(actionCallback);
  if (GameManager::main) GameManager::main->isWaitingScreenTouch = false;
  // An instant play leaves the row's text untouched as well.
  if (!isInstant && !scriptRow.script_data.empty()) {
    // The row keeps the broken lines, so a second play shows the same text.
    scriptRow.script_data = text::ReplaceAll(scriptRow.script_data, "\\", "\n");
    SystemManager::ShowGameMessage(scriptRow.script_data, scriptRow.controlAlternativeName);
  }
  callback();
}

}  // namespace Vorlane
