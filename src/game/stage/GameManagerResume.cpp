#include "engine/core/Log.h"
#include "game/core/SystemManager.h"
#include "game/script/ScriptPage.h"
#include "game/script/ScriptRow.h"
#include "game/stage/GameManager.h"

namespace Vorlane {

bool GameManager::CheckResumeSelectionPassed(const engine::Json& record) const {
  std::string target = SystemManager::GetJsonNodeString(record, "target_scene_id");
  for (auto& route : resumePlaySelectionJSON)
    if (SystemManager::GetJsonNodeString(route, "target_scene_id") == target) return true;
  return false;
}

void GameManager::AddResumeSelectionRoute(const engine::Json& record) {
  resumePlaySelectionJSON.push_back(record);
  engine::log::Info("### AddResumeSelectionRoute : {}", engine::DumpJson(engine::Json(resumePlaySelectionJSON)));
}

}  // namespace Vorlane

namespace Vorlane {

void GameManager::CheckResumePlayValidation() {
  if (!isResumePlay || !currentPage) return;
  if (currentPage->CheckIncompleteSelection()) {
    SystemManager::ShowSimpleAlert("불완전한 선택지가 존재하여 이어하기를 진행할 수 없습니다.");
    isResumePlay = false;
    return;
  }
  if (lastPlayScriptNo > 0 && !currentPage->CheckHasScriptNO(lastPlayScriptNo)) lastPlayScriptNo = 0;
}

bool GameManager::CheckResumePlayStopPoint() {
  auto row = currentRow();
  if (!row) return isResumePlay;
  bool stop =
      lastPlayScriptNo > 0 ? row->script_no == lastPlayScriptNo : row->scene_id > 0 && row->scene_id == lastPlaySceneId;
  if (!stop) return isResumePlay;
  engine::log::Info("Resume Play, Stop at {}", lastPlayScriptNo > 0 ? lastPlayScriptNo : lastPlaySceneId);
  isResumePlay = false;
  return false;
}

}  // namespace Vorlane
