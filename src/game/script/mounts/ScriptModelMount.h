#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/catalog/Catalog.h"
#include "engine/core/Action.h"
#include "engine/core/Json.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/rig/ClipPlayer.h"
#include "engine/rig/RigModel.h"
#include "engine/scene/Node.h"
#include "game/script/mounts/ModelSteps.h"
#include "game/script/mounts/RigMount.h"

namespace Vorlane {

class GameModelCtrl;

// Brings one speaking character into a scene: a rigged model with its motions, under a wrapper object
// that holds its GameModelCtrl. The catalogue's template comes first; else every file of the model is
// kept as a raw file under the project id and its key, fetched when missing or older than the server's
// version, and the model is built from those files. Calls OnMountCompleted once, mounted or not; a
// character that could not be had stands as a placeholder.
class ScriptModelMount : public RigMount {
 public:
  static constexpr int STANDARD_HEIGHT = 1920;
  static constexpr std::string_view MODEL_VER = "model_ver";

  // A script row: model and speaker are both its "speaker".
  ScriptModelMount(const engine::Json& j, engine::Callback cb);
  // A model under a speaker's name (costumes, the lobby's standing character).
  ScriptModelMount(std::string originModelName, std::string speaker, engine::Callback cb);
  ScriptModelMount(std::string originModelName, engine::Callback cb);
  // A name written in the code is a name, not a row.
  ScriptModelMount(const char* originModelName, engine::Callback cb)
      : ScriptModelMount(std::string(originModelName), std::move(cb)) {}
  ~ScriptModelMount() override;

  // Reads the model's rows, makes the wrapper and starts loading. With `isImmediateInstance` the
  // model is built as soon as its files are ready; else the owner calls InstantiateCubismModel.
  // `useLobby` places it with the lobby's values.
  void SetModelDataFromStoryManager(bool isImmediateInstance, bool useLobby);
  void HideModel();
  void DestroyAddressableModel();
  void LoadModelVersion(const std::string& name) { modelVersion = mount::LoadVersion(name); }
  void SaveModelVersion(int version) { mount::SaveVersion(originModelName, version); }

  engine::Ref<engine::rig::RigModel> model;
  bool isModelCreated = false;
  std::string originModelName;
  std::string speaker;
  engine::Ref<engine::Node> modelCharacter;
  engine::Ref<GameModelCtrl> modelController;

  // The placement read from row 0, for the stage.
  float GameScale() const { return gameScale; }
  float OffsetX() const { return offset_x; }
  float OffsetY() const { return offset_y; }
  float LobbyOffsetY() const { return lobbyOffset_y; }
  const std::vector<std::string>& MotionPaths() const { return ListMotionPath; }

 private:
  void ReadPlacement();
  // Parents the model under the wrapper at the mount's scale and place, drawn as a character.
  void Place(engine::Node& modelNode);
  const std::string& MountName() const override { return originModelName; }
  std::vector<mount::ModelFile> Files() const override;
  int ServerVersion() const override;
  bool TooFewFiles(size_t count) override;
  void FromCatalogInstance(engine::Node& instance, const engine::Ref<engine::rig::RigModel>& rig) override;
  std::string NotWholeMessage() const override { return originModelName + " #### Not match fade and motion Clips"; }
  void OnInstantiateFailed() override { Complete(false); }
  void FromStoredModel(const engine::rig::ModelAssetLoad& load) override;
  void BeforeComplete(bool mounted) override;
  void AfterComplete(bool mounted) override;

  engine::Ref<engine::rig::ClipPlayer> anim;
  std::map<std::string, engine::rig::ClipPtr> DictMotion;
  engine::Ref<engine::Node> spriteObject;
  engine::Ref<engine::gfx::SpriteRenderer> defaultSprite;
  engine::Json resourceData = engine::Json::array();
  std::vector<std::string> ListMotionPath;
  float gameScale = 10, offset_x = 0, offset_y = 0;
  float lobbyGameScale = 10, lobbyOffset_x = 0, lobbyOffset_y = 0;
  std::string direction = "center";
  int tallGrade = 0;
};

}  // namespace Vorlane
