#include "game/stage/GameModelCtrl.h"

#include "engine/core/Log.h"
#include "engine/gfx/Layers.h"
#include "engine/scene/Node.h"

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
