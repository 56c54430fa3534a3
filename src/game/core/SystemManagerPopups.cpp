#include "engine/core/Log.h"
#include "game/core/NetworkLoader.h"
#include "game/core/SystemManager.h"

namespace Vorlane {

// The popups of the interface package are not wired in yet: their texts go to the log.
void SystemManager::ShowOneButtonMessagePopup(const std::string& message) {
  engine::log::Info("popup QuillPopupOneButton: {}", message);
}

void SystemManager::ShowSimpleAlert(const std::string& message) { engine::log::Info("alert: {}", message); }

void SystemManager::ShowOneButtonMessagePopupWithCallback(const std::string& message, engine::Callback) {
  engine::log::Info("popup QuillPopupOneButtonCallback: {}", message);
}

void SystemManager::ShowOneButtonMessagePopupLocalize(const std::string& textId) {
  ShowOneButtonMessagePopup(GetLocalizedText(textId));
}

void SystemManager::ShowSimpleAlertLocalize(const std::string& textId, bool) {
  ShowSimpleAlert(GetLocalizedText(textId));
}

void SystemManager::ShowConfirmPopup(const std::string& message, engine::Callback, engine::Callback, bool, bool, int) {
  engine::log::Info("popup QuillPopupConfirm: {}", message);
}

void SystemManager::ShowAccountLinkCancelAlert() { ShowSimpleAlertLocalize("6624", false); }

void SystemManager::CloseCurrentPopup() {}

void SystemManager::ShowNetworkLoading(bool) {}

void SystemManager::HideNetworkLoading() {}

void SystemManager::ExitApplication() { engine::log::Info("### ExitApplication"); }

void SystemManager::LoadLobbyScene() { engine::log::Info("LoadLobbyScene"); }

void SystemManager::ShowDebugErrorMessage(const std::string& msg, const std::string& callBy, bool showPopup,
                                          bool sendServer) {
  engine::log::Error("{}", msg);
  if (showPopup) ShowSimpleAlert(msg);
  if (sendServer) NetworkLoader::ReportRequestError(msg, callBy);
}

}  // namespace Vorlane
