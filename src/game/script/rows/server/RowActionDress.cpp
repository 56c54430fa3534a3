/*
 * Switches the speaker to the model of the costume named in the row and completes the row within
 * the same call, so the script never waits on this command.
 */
#include "game/script/rows/server/RowActionDress.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/script/ScriptRow.h"
#include "game/stage/GameManager.h"
#include "game/story/StoryManager.h"
#include "game/story/records/DressData.h"

namespace Vorlane {

void RowActionDress::DoAction(engine::Callback actionCallback, bool) {
  GameManager* game = GameManager::main.Get();
  if (game) game->isWaitingScreenTouch = false;
  callback = std::move(actionCallback);
  const std::string& speaker = scriptRow.speaker;
  const std::string& dressName = scriptRow.script_data;
  engine::log::Info("{} CHANGE DRESS TO {}", speaker, dressName);

  auto dress = StoryManager::main ? StoryManager::main->GetTargetDressNodeByDressName(speaker, dressName) : nullptr;
  if (dress && dress->dress_id > 0) {
    if (game) game->UpdateModelByDress(speaker, dress->model_name);
  } else {
    // An unknown costume, or one with an id of 0 or less, is reported and the model stays
    // unchanged; the completion below still runs.
    GameManager::ShowMissingComponent("의상", fmt::format("일치하는 의상 : [{}]/[{}] 없음!", speaker, dressName));
  }
  SendComplete();
}

}  // namespace Vorlane
