#include <fmt/format.h>

#include "game/core/SystemManager.h"
#include "game/script/ScriptRow.h"
#include "game/stage/GameManager.h"
#include "game/story/StoryManager.h"

namespace Vorlane {

void GameManager::ShowMissingComponent(const std::string& template_, const std::string& data) {
  if (main && main->isSkipping) return;
  SystemManager::ShowSimpleAlert(fmt::format("{} : {}", template_, data));
}

std::string GameManager::GetNotationName(const ScriptRow& row) const {
  const std::string& key = row.controlAlternativeName.empty() ? row.speaker : row.controlAlternativeName;
  return StoryManager::main ? StoryManager::main->GetNametagName(key) : key;
}

}  // namespace Vorlane
