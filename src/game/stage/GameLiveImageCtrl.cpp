#include "game/stage/GameLiveImageCtrl.h"

#include "engine/scene/Node.h"

namespace Vorlane {

void GameLiveImageCtrl::ActivateModel(bool) {
  if (model) model->SetOpacity(1);
  node().SetActive(true);
}

void GameLiveImageCtrl::HideModel() {
  node().SetActive(false);
  node().SetLocalScale({originScale, originScale, 1});
  if (model) model->SetOpacity(1);
}

void GameLiveImageCtrl::DestroySelf() { node().Destroy(); }

}  // namespace Vorlane
