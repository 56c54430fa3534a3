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

}  // namespace Vorlane
