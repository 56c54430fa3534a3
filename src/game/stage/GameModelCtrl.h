#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/rig/ClipPlayer.h"
#include "engine/rig/MotionClip.h"
#include "engine/rig/MotionController.h"
#include "engine/rig/RigModel.h"
#include "engine/scene/Component.h"

namespace Vorlane {

// A character on the story stage or in the lobby: the component on the wrapper object that a model
// mount makes, holding the model and the motions it can play. The stage's placing and talking join
// it with the story scene.
class GameModelCtrl : public engine::Component {
 public:
  static constexpr int kDefaultTallGrade = 3;

  std::string speaker;
  std::string originModelName;
  std::string modelType;
  std::string direction;
  int tallGrade = 0;  // a negative grade becomes kDefaultTallGrade when the colliders go
  std::vector<std::string> motionLists;
  engine::Ref<engine::rig::RigModel> model;
  // The player of a catalogue model, or the clip player of one built from raw files.
  engine::Ref<engine::rig::MotionController> motionController;
  engine::Ref<engine::rig::ClipPlayer> modelAnim;
  std::map<std::string, engine::rig::ClipPtr> DictMotion;
  bool isAddressable = false;

  // Keeps the model; it is a rigged model facing `dir`. Whether it came from the catalogue is not read.
  void SetModel(engine::Ref<engine::rig::RigModel> model, const std::string& dir, bool isAssetBundle);
  // The named object layer on the node and everything below it.
  static void ChangeLayerRecursively(engine::Node& node, const std::string& layerName);
  void StopAnimation();
  // The lobby's standing character: loops the named motion (a cross-fade on a legacy player).
  void PlayLobbyAnimation(const std::string& motionName);
  // A box for each drawable part of the model, so its height can be measured.
  void SetBoxColliders();
  void RemoveColliders();
  bool HasColliders() const { return collidersOn; }

 private:
  bool collidersOn = false;
};

}  // namespace Vorlane
