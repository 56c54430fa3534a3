#pragma once

#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/rig/MotionClip.h"
#include "engine/rig/MotionController.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

// The model scenes' objects: the catalogue's character models, and the keys that show them in turn.
namespace Vorlane::lab {

// Stands in for the models a scene carries: on start, every character model of the project's model
// group in the catalogue is instantiated under `parent`, hidden, and handed over once all have come
// (the manifest is loaded first when the catalogue has none).
class ModelShelf : public engine::Component {
 public:
  engine::Ref<engine::Node> parent;
  engine::Action<std::vector<engine::Ref<engine::Node>>> onLoaded;
  // The catalogue group of the project's models.
  static std::string ModelGroup();

 protected:
  void Start() override;

 private:
  engine::Routine Load();
};

// A shelf under the world, at that scale and height; its models go under its own node.
engine::Ref<ModelShelf> AddModelShelf(engine::Node& world, float scale, float y);

// What AddressableModelTester and ModelManager share: a list of models, one shown at a time, and its
// clips played at random. Keys, once a frame, the first that matches acting alone: A plays a clip,
// S shows the next model, Z loads the scene "Sample"; a scene's own keys come after those.
class ModelShowcase : public engine::Component {
 public:
  static constexpr const char* kSampleScene = "Sample";
  static constexpr float kShownScale = 15;
  static constexpr glm::vec3 kShownPosition{0, -7, 0};
  static constexpr int kClipLayer = 0;

  std::vector<engine::Ref<engine::Node>> ListModels;
  engine::Ref<engine::Node> currentModel;
  std::vector<engine::rig::ClipPtr> ListClips;
  engine::Ref<engine::rig::MotionController> motionController;
  int modelIndex = 0;

  // The current model's clips and motion player; a clip chosen at random loops on layer 0 at the
  // highest priority.
  void PlayAnimation();
  // Hides every model and shows the next one, larger and lower; nothing without models.
  void NextModel();

 protected:
  void Update() override;
  // A key of the scene's own, after A, S and Z; true when one acted.
  virtual bool HandleOtherKeys() { return false; }
};

// Plays a clip chosen at random from the list on the player: layer 0, highest priority, looping, at
// normal speed. Null when there is nothing to play.
engine::rig::ClipPtr PlayRandomClip(const std::vector<engine::rig::ClipPtr>& clips,
                                    engine::rig::MotionController& player);

}  // namespace Vorlane::lab
