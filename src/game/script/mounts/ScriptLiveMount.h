#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/catalog/Catalog.h"
#include "engine/core/Action.h"
#include "engine/core/Json.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/rig/ClipPlayer.h"
#include "engine/rig/MotionController.h"
#include "engine/rig/RigModel.h"
#include "game/script/mounts/ModelSteps.h"
#include "game/script/mounts/RigMount.h"
#include "game/story/records/LiveResourceData.h"

namespace engine {
class Component;
}

namespace Vorlane {

class GameLiveImageCtrl;

// Brings one live illustration or live object into a scene: an animated picture built like a
// character. The catalogue's template comes first, else the raw files under the project id (fetched
// when missing or older than the server's version). Calls OnMountCompleted once, mounted or not.
class ScriptLiveMount : public RigMount {
 public:
  // A script row; the live name is its "script_data".
  ScriptLiveMount(const engine::Json& j, engine::Callback cb, engine::Component* parent, bool liveObj);
  // By name (the gallery).
  ScriptLiveMount(std::string live, engine::Callback cb, engine::Component* parent, bool liveObj);
  // A name written in the code is a name, not a row.
  ScriptLiveMount(const char* live, engine::Callback cb, engine::Component* parent, bool liveObj)
      : ScriptLiveMount(std::string(live), std::move(cb), parent, liveObj) {}

  // Reads the rows and starts loading. With `isImmediateInstance` the model is built as soon as its
  // files are ready; else the owner calls InstantiateCubismModel. A `customScale` above 0 replaces the
  // rows' scale.
  void SetModelDataFromStoryManager(bool isImmediateInstance, float customScale);
  // Shows the model and plays its motions: a live illustration opens with "시작" and goes on with
  // "루프", a live object only loops "루프".
  void PlayCubismAnimation();
  void DestroyAddressableModel();
  void SetLiveImageUseCount(int count) { useCount = count; }
  void DecreaseUseCount() { --useCount; }
  void LoadVersion(const std::string& name) { modelVersion = mount::LoadVersion(name); }
  void SaveModelVersion(int version) { mount::SaveVersion(liveName, version); }

  static constexpr const char* kStartMotion = "시작";
  static constexpr const char* kLoopMotion = "루프";

  engine::Ref<engine::rig::RigModel> liveImage;
  engine::Ref<engine::rig::ClipPlayer> anim;
  std::vector<LiveResourceData> listResourcs;
  std::string liveName;
  engine::Ref<GameLiveImageCtrl> liveImageController;
  float gameScale = 10;
  int useCount = 0;
  engine::Ref<engine::rig::MotionController> motionController;

  bool IsLiveObject() const { return isLiveObject; }

 private:
  // Gives the model its controller and places it for the stage or the lobby.
  void SetGameModelController(engine::Node& modelNode);
  const std::string& MountName() const override { return liveName; }
  std::vector<mount::ModelFile> Files() const override;
  int ServerVersion() const override { return listResourcs[0].resource_ver; }
  bool TooFewFiles(size_t count) override;
  void FromCatalogInstance(engine::Node& instance, const engine::Ref<engine::rig::RigModel>& rig) override;
  std::string NotWholeMessage() const override { return "#### Not match fade and motion Clips :: " + liveName; }
  // A template that cannot be built leaves the raw files.
  void OnInstantiateFailed() override { InitCubismModel(); }
  void FromStoredModel(const engine::rig::ModelAssetLoad& load) override;

  float offsetX = 0, offsetY = 0;
  engine::Component* pageParent = nullptr;  // kept, not read
  bool isLiveObject = false;
  std::map<std::string, engine::rig::ClipPtr> DictMotion;
};

}  // namespace Vorlane
