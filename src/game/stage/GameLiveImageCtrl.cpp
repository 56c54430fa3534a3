/*
 * Shows and hides one live model, either through the stage's shared live-object picture or by its
 * own opacity. ActivateModel picks the way: with a picture the model turns opaque at once, without
 * one LateUpdate raises its opacity frame by frame.
 */
#include "game/stage/GameLiveImageCtrl.h"

#include "engine/scene/Node.h"
#include "game/stage/GameManager.h"

namespace Vorlane {

void GameLiveImageCtrl::Start() { FindRenderController(); }

void GameLiveImageCtrl::FindRenderController() {
  if (renderController) return;
  renderController = node().GetInChildren<engine::rig::RigModel>(true);
  if (!renderController) renderController = model;
}

void GameLiveImageCtrl::SetParentRawImage() {
  if (GameManager::main && !textureImage) textureImage = GameManager::main->liveObjectTexture;
}

void GameLiveImageCtrl::ActivateModel(bool) {
  FindRenderController();
  SetParentRawImage();
  if (textureImage) {
    if (renderController) renderController->SetOpacity(1);
  } else {
    frameCount = 0;
    if (renderController) renderController->SetOpacity(0);
    isOnFadeIn = true;
  }
  node().SetActive(true);
}

// After the frame's updates, so a model shown during the frame starts its fade in the same one.
void GameLiveImageCtrl::LateUpdate() {
  if (!renderController || textureImage || !isOnFadeIn) return;
  ++frameCount;
  float opacity = renderController->opacity();
  // Frames 1 and 2 stay at 0, frame 3 jumps to 0.4, frame 4 gives 0.52, and about five steps after
  // the jump the model is opaque.
  if (frameCount > kFadeHoldFrames) opacity = opacity < kFadeFloor ? kFadeFloor : opacity + kFadeStep;
  if (opacity >= 1) {
    opacity = 1;
    isOnFadeIn = false;
  }
  renderController->SetOpacity(opacity);
}

void GameLiveImageCtrl::HideModel() {
  isOnFadeIn = false;
  node().SetActive(false);
  node().SetLocalScale({originScale, originScale, 1});
  if (textureImage) {
    // The picture is shared by the stage, so a fade left on it would dim the next model drawn
    // there.
    auto colour = textureImage->color();
    colour.a = 1;
    textureImage->SetColor(colour);
  }
}

void GameLiveImageCtrl::DestroySelf() { node().Destroy(); }

}  // namespace Vorlane
