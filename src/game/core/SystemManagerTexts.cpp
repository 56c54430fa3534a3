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

}  // namespace Vorlane
