/*
 * Asks the game server to give the row's item and completes the row when the reply has been
 * handled, or at once when skipping. DoAction looks the item up, sends the request and hands the
 * reply to CallbackItemGet with two closures tied to this play. The tap flag in GameManager is
 * shared with other rows, so it is cleared through such a closure and not directly from a late
 * reply.
 */
#include "game/script/rows/server/RowActionItemGet.h"

#include "engine/core/Log.h"
#include "game/core/NetworkLoader.h"
#include "game/core/SystemManager.h"
#include "game/core/TextFormat.h"
#include "game/script/ScriptRow.h"
#include "game/stage/GameManager.h"
#include "game/stage/ViewGame.h"
#include "game/story/StoryManager.h"
#include "game/story/records/EpisodeData.h"
#include "game/story/records/ItemData.h"

namespace Vorlane {

void RowActionItemGet::DoAction(engine::Callback actionCallback, bool instant) {
  // Begin comes before the lookup because the path for an unknown item already completes through
  // callback.
  callback.Begin(std::move(actionCallback));
  isInstant = instant;
  targetItem = StoryManager::main ? StoryManager::main->getItemDataByOriginName(scriptRow.script_data) : nullptr;
  if (!targetItem || targetItem->item_id <= 0) {
    SystemManager::ShowDebugErrorMessage(scriptRow.script_data + " 에 해당하는 아이템 없음", "RowActionItemGet", true,
                                         false);
    ClearTapWait();
    return callback();
  }

  GameManager* game = GameManager::main.Get();
  engine::Json body = NetworkLoader::RequestBody("getItem");
  body["item_id"] = targetItem->item_id;
  body["quantity"] = 1;
  body["path_code"] = "script";
  // Outside a running episode the request carries episode 0.
  body["episode_id"] = game && game->currentEpisodeData ? game->currentEpisodeData->episodeID : 0;
  NetworkLoader::SendPost(
      engine::net::OnReply(life_,
                           [this, complete = callback.Later(), clearTapWait = callback.Later([](const RowCompletion&) {
                             ClearTapWait();
                           })](const engine::net::RequestPtr& request, const engine::net::ResponsePtr& response) {
                             CallbackItemGet(complete, clearTapWait, request, response);
                           }),
      std::move(body), true, true);
  // Skipping does not wait for the reply: the row is done now, without a tap, and the reply only gives
  // the item and its message.
  if (isInstant) {
    ClearTapWait();
    callback();
  }
}

void RowActionItemGet::CallbackItemGet(const std::function<void()>& complete, const std::function<void()>& clearTapWait,
                                       const engine::net::RequestPtr& request,
                                       const engine::net::ResponsePtr& response) {
  // The order of the checks matters: the reply's text is read only after validation has passed,
  // because a failed request may have no response to read.
  bool failed = !NetworkLoader::CheckResponseValidation(request, response);
  // A request sent again after a transport failure answers here once more.
  if (failed && request && request->state() == engine::net::RequestState::Processing) return;
  failed = failed || !NetworkLoader::CheckResponseResult(response->Text(), true).empty();
  if (!failed) {
    // The parsed reply lies in static storage shared by the loader, so it is used here before
    // another request can replace it.
    const engine::Json& reply = NetworkLoader::checkingResultData;
    if (StoryManager::main)
      StoryManager::main->UpdateProjectItems(SystemManager::GetJsonNodeInt(reply, "item_id"),
                                             SystemManager::GetJsonNodeInt(reply, "current_quantity"));
    SystemManager::ShowGameMessage(FormatText(SystemManager::GetLocalizedText("6739"), targetItem->item_name), "");
  }
  // After a gift in normal play the flag is left alone, so the message can wait for its tap; a
  // failure shows no gift message to wait for. The flag is cleared before complete(), so whatever
  // the completion starts finds it already down.
  if (failed || isInstant || scriptRow.script_data.empty()) clearTapWait();
  complete();
}

void RowActionItemGet::ClearTapWait() {
  if (GameManager::main) GameManager::main->isWaitingScreenTouch = false;
}

void RowActionItemGet::EndAction() {
  if (ViewGame::main) ViewGame::main->HideKeyItemUI();
}

}  // namespace Vorlane
