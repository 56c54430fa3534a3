#include "game/stage/GameModelCtrl.h"

#include "engine/core/Log.h"
#include "engine/gfx/Layers.h"
#include "engine/scene/Node.h"
#include "game/core/SystemManager.h"

namespace Vorlane {

void GameModelCtrl::SetModel(engine::Ref<engine::rig::RigModel> newModel, const std::string& dir, bool) {
  model = std::move(newModel);
  modelType = "live2d";
  direction = dir;
}

void GameModelCtrl::ChangeLayerRecursively(engine::Node& node, const std::string& layerName) {
  node.SetLayerRecursively(engine::gfx::Layers::Add(layerName));
}

void GameModelCtrl::StopAnimation() {
  if (motionController)
    motionController->StopAll();
  else if (modelAnim)
    modelAnim->Stop();
}

void GameModelCtrl::PlayLobbyAnimation(const std::string& motionName) {
  if (!motionController) {
    if (modelAnim) modelAnim->CrossFade(motionName, 0.3f);
    return;
  }
  auto found = DictMotion.find(motionName);
  if (!DictMotion.empty() && found != DictMotion.end()) {
    motionController->Play(found->second, 0, engine::rig::MotionController::kPriorityForce, true, 1);
    return;
  }
  SystemManager::ShowDebugErrorMessage(
      DictMotion.empty() ? "DictMotion에 데이터가 없습니다" : "DictMotion에 [" + motionName + "] 없습니다",
      "PlayLobbyAnimation", false, true);
}

void GameModelCtrl::SetBoxColliders() {
  if (!model) {
    engine::log::Error("{} is not created", originModelName);
    return;
  }
  collidersOn = true;
}

void GameModelCtrl::RemoveColliders() {
  collidersOn = false;
  if (tallGrade < 0) tallGrade = kDefaultTallGrade;
}

}  // namespace Vorlane
