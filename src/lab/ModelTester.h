#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/rig/ClipPlayer.h"
#include "engine/rig/ModelClips.h"
#include "engine/rig/MotionClip.h"
#include "engine/scene/Component.h"

// A model's clips on a clip player: Z adds every clip of the list under its name, G cross-fades to the
// next one. Both keys are read every frame, Z first.
class ModelTester : public engine::Component {
 public:
  // The clips that drive the model (its template's clip list).
  engine::Ref<engine::rig::ModelClips> animator;
  engine::Ref<engine::rig::ClipPlayer> singleAnimation;
  std::vector<engine::rig::ClipPtr> ListTuvoClip;
  bool param = false;
  int clipIndex = 0;

  // Lays an override set over the animator's clips, each kept under its own name until replaced,
  // and logs their names.
  void SetAnimator();
  const std::map<std::string, engine::rig::ClipPtr>& overrideController() const { return overrideController_; }

 protected:
  void Update() override;

 private:
  void AddClips();
  void CrossFadeNext();
  std::map<std::string, engine::rig::ClipPtr> overrideController_;
};
