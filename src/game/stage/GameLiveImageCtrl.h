#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/gfx/Image.h"
#include "engine/rig/RigModel.h"
#include "engine/scene/Component.h"

namespace Vorlane {

// A live illustration or live object on the stage or in the gallery: the component that a live mount
// adds to the model's object. Drawn through a raw image, the caller fades that image; drawn straight
// on the stage (outside the story scene), the model fades itself in over a few frames.
class GameLiveImageCtrl : public engine::Component {
 public:
  // The fade-in without a raw image: the first frames stay clear, then the model jumps to a floor and
  // rises by a step a frame.
  static constexpr int kFadeHoldFrames = 2;
  static constexpr float kFadeFloor = 0.4f;
  static constexpr float kFadeStep = 0.12f;

  float originScale = 1;
  std::string modelType;
  engine::Ref<engine::rig::RigModel> model;
  // The model's overall opacity; looked up from its object.
  engine::Ref<engine::rig::RigModel> renderController;
  // The picture the model is drawn into, or none.
  engine::Ref<engine::gfx::RawImage> textureImage;
  bool isOnFadeIn = false;
  int frameCount = 0;  // frames since the fade-in began

  void SetModel(engine::Ref<engine::rig::RigModel> newModel) { model = std::move(newModel); }
  // Shows the model; the flag is not read.
  void ActivateModel(bool instant);
  // Hides it and restores its base scale.
  void HideModel();
  // In the story scene the model is drawn into the stage's live-object texture.
  void SetParentRawImage();
  // Destroys the object and the model on it.
  void DestroySelf();

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  void FindRenderController();
};

}  // namespace Vorlane
