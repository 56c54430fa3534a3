// Stand-ins for the parts of the server clients that are still being written elsewhere: each does the
// least that the start-up and the texts need, and this file goes once the real ones are merged.
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Runtime.h"
#include "game/core/AuthManager.h"
#include "game/core/NetworkLoader.h"
#include "game/core/SystemManager.h"
#include "game/core/UserManager.h"

namespace Vorlane {

void NetworkLoader::SetURL(const std::string& newURL) { engine::log::Info("game server: {}", newURL); }

bool NetworkLoader::CheckResponseValidation(const engine::net::RequestPtr& request,
                                            const engine::net::ResponsePtr& response, bool, engine::Callback) {
  return request && request->state() == engine::net::RequestState::Finished && response && response->IsSuccess();
}

std::string NetworkLoader::CheckResponseResult(std::string_view resultData, bool) {
  auto json = engine::ParseJson(resultData);
  if (!json || !json->is_object()) return "Unknown error occurred.";
  return SystemManager::GetJsonNodeInt(*json, "result") != 0 ? "" : "Unknown error occurred.";
}

bool NetworkLoader::CheckServerWork() { return true; }
void NetworkLoader::RequestGameProductList() {}
void NetworkLoader::RequestUserPurchaseHistory() {}
void NetworkLoader::ResetEpisodeProgress(int, int, bool) {}

void SystemManager::InitCentralControlSystem() { engine::log::Info("### InitCentralControlSystem"); }

void UserManager::LoginGameServer() { completeReadUserData = false; }

AuthManager* AuthManager::Instance() {
  static engine::Ref<AuthManager> instance;
  if (!instance) {
    engine::Node& node = engine::Runtime::Current().keptRoot().AddChild("AuthManager");
    instance = node.Add<AuthManager>();
  }
  return instance.Get();
}

engine::Routine AuthManager::Init(ErrorPopup, engine::Callback, ConfirmPopup) {
  doneOrvanAuthentication = true;
  co_return;
}

}  // namespace Vorlane
