#include "engine/core/Log.h"
#include "game/core/NetworkLoader.h"
#include "game/core/SystemManager.h"

namespace Vorlane {

// The popups of the interface package are not wired in yet: their texts go to the log.
void SystemManager::ShowOneButtonMessagePopup(const std::string& message) {
  engine::log::Info("popup QuillPopupOneButton: {}", message);
}

void SystemManager::ShowSimpleAlert(const std::string& message) { engine::log::Info("alert: {}", message); }

void SystemManager::ShowDebugErrorMessage(const std::string& msg, const std::string& callBy, bool showPopup,
                                          bool sendServer) {
  engine::log::Error("{}", msg);
  if (showPopup) ShowSimpleAlert(msg);
  if (sendServer) NetworkLoader::ReportRequestError(msg, callBy);
}

}  // namespace Vorlane
