#include "engine/core/Log.h"
#include "game/core/SystemManager.h"

namespace Vorlane {

std::string SystemManager::CurrentLanguage() { return main ? main->currentAppLanguageCode : std::string("KO"); }

std::string SystemManager::GetLocalizedText(std::string_view id) {
  if (!main) return "";
  auto it = main->localizedTexts.find(std::string(id));
  if (it != main->localizedTexts.end()) return it->second;
  engine::log::Warning("no localized text for [{}]", id);
  return "";
}

std::string SystemManager::GetDefaultServerErrorMessage() {
  std::string code = CurrentLanguage();
  if (code == "KO") return "서버에 접속하지 못했습니다.";
  if (code == "JA") return "サーバーとの接続に失敗しました。";
  return "Failed to connect to server.";
}

// The table's request and its reply come with the texts; until then the held table stands.
void SystemManager::RequestLocalizedText(int serverLocalVer) {
  engine::log::Info("RequestLocalizedText [{}]", serverLocalVer);
}

}  // namespace Vorlane
