/*
 * Deletes an account in two steps, each started by the success of the one before: the game
 * server's reply is checked first, then the sign-in service is asked. A failure at either step
 * ends the chain, so the farewell popup that quits the game appears only at its end.
 */
#include "engine/core/Log.h"
#include "engine/services/Platform.h"
#include "game/core/CommonConst.h"
#include "game/core/NetworkLoader.h"
#include "game/core/SystemManager.h"

namespace Vorlane {
namespace {

void OnServerDeletedAccount(const NetworkLoader::RequestPtr& request, const NetworkLoader::ResponsePtr& response) {
  if (!NetworkLoader::CheckResponseValidation(request, response)) return;
  // A non-empty result stops here, and the sign-in player is kept.
  if (!NetworkLoader::CheckResponseResult(response->Text(), true).empty()) return;
  if (!engine::services::Installed()) return;
  // Only now that the game server has let the account go does the sign-in player go.
  engine::services::Current().signIn->DeleteAccount().Then([](const engine::services::AuthResult& result) {
    // The game server has already let the account go by now; a failure shows the service's message
    // and the game keeps running.
    if (!result.ok()) {
      engine::log::Warning("the sign-in player was not deleted [{}] {}", result.code, result.message);
      SystemManager::ShowOneButtonMessagePopup(result.message);
      return;
    }
    SystemManager::ShowOneButtonMessagePopupWithCallback(SystemManager::GetLocalizedText("6008"),
                                                         engine::Callback::Free(&SystemManager::ExitApplication));
  });
}

}  // namespace

void SystemManager::DeleteOrvanAccount() {
  engine::Json body = engine::Json::object();
  body[std::string(CommonConst::FUNC)] = "deleteAccount";
  NetworkLoader::SendPost(NetworkLoader::ReplyHandler::Free(&OnServerDeletedAccount), std::move(body), false, false);
}

}  // namespace Vorlane
