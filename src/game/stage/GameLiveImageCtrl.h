#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/gfx/Image.h"
#include "engine/rig/RigModel.h"
#include "engine/scene/Component.h"

namespace Vorlane {

// A live illustration or live object on the stage or in the gallery: the component that a live mount
// adds to the model's object. The stage's showing and fading join it with the story scene.
class GameLiveImageCtrl : public engine::Component {
 public:
  float originScale = 1;
  std::string modelType;
  engine::Ref<engine::rig::RigModel> model;
  // The picture the model is drawn into; the stage's live-object texture unless set.
  engine::Ref<engine::gfx::RawImage> textureImage;

  // Shows the model; the flag is not read.
  void ActivateModel(bool instant);
  // Hides it and restores its base scale.
  void HideModel();
  void SetParentRawImage();
  // Destroys the object and the model on it.
  void DestroySelf();
};

}  // namespace Vorlane
