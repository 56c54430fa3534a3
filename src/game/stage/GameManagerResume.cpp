#include "engine/core/Log.h"
#include "game/core/SystemManager.h"
#include "game/stage/GameManager.h"

namespace Vorlane {

bool GameManager::CheckResumeSelectionPassed(const engine::Json& record) const {
  std::string target = SystemManager::GetJsonNodeString(record, "target_scene_id");
  for (auto& route : resumeSelectionRoutes)
    if (SystemManager::GetJsonNodeString(route, "target_scene_id") == target) return true;
  return false;
}

void GameManager::AddResumeSelectionRoute(const engine::Json& record) {
  resumeSelectionRoutes.push_back(record);
  engine::log::Info("### AddResumeSelectionRoute : {}", engine::DumpJson(engine::Json(resumeSelectionRoutes)));
}

}  // namespace Vorlane
