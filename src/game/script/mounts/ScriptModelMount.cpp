/*
 * Builds a speaking character's rigged model under a wrapper node and hands it to the wrapper's
 * GameModelCtrl. SetModelDataFromStoryManager copies the model's rows, makes the wrapper, reads
 * the placement and then starts the search by asset key. The result arrives in FromCatalogInstance
 * for a catalogue template, or in FromStoredModel for raw files; both place the instance, fill
 * DictMotion and end in Complete. Both dereference the wrapper and its controller, so these must
 * exist before the search begins.
 */
#include "game/script/mounts/ScriptModelMount.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/rig/ModelAsset.h"
#include "engine/rig/ModelClips.h"
#include "engine/rig/MotionController.h"
#include "engine/scene/Runtime.h"
#include "game/core/NetworkLoader.h"
#include "game/core/SystemManager.h"
#include "game/lobby/StoryLobbyManager.h"
#include "game/script/mounts/MountSteps.h"
#include "game/stage/GameManager.h"
#include "game/stage/GameModelCtrl.h"
#include "game/story/StoryManager.h"

namespace Vorlane {

using engine::catalog::Catalog;

namespace {
// Place puts the sorting layer on the rig and the object layer on the nodes, from the wrapper
// down.
constexpr const char* kSortingLayer = "Models";
constexpr const char* kObjectLayer = "Model-C";
}  // namespace

ScriptModelMount::ScriptModelMount(const engine::Json& j, engine::Callback cb)
    : ScriptModelMount(SystemManager::GetJsonNodeString(j, "speaker"), SystemManager::GetJsonNodeString(j, "speaker"),
                       std::move(cb)) {}

ScriptModelMount::ScriptModelMount(std::string name, std::string speaker_, engine::Callback cb)
    : RigMount(std::move(cb)), originModelName(std::move(name)), speaker(std::move(speaker_)) {
  // Reads the member, not the parameter: name has already been moved from.
  modelVersion = mount::LoadVersion(originModelName);
}

ScriptModelMount::ScriptModelMount(std::string name, engine::Callback cb) : ScriptModelMount(name, "", std::move(cb)) {}

ScriptModelMount::~ScriptModelMount() = default;

std::vector<mount::ModelFile> ScriptModelMount::Files() const {
  // Built afresh from resourceData on each call, one entry per row in row order, so the list is
  // empty until the rows have been copied.
  std::vector<mount::ModelFile> files;
  for (auto& row : resourceData)
    files.push_back({SystemManager::GetJsonNodeString(row, "file_key"),
                     SystemManager::GetJsonNodeString(row, "file_url"),
                     SystemManager::GetJsonNodeString(row, "motion_name")});
  return files;
}

void ScriptModelMount::SetModelDataFromStoryManager(bool immediate, bool useLobby) {
  engine::log::Info("SetModelDataFromStoryManager : {}", originModelName);
  isImmediateInstance = immediate;
  const engine::Json* rows =
      StoryManager::main ? StoryManager::main->GetModelJsonByModelName(originModelName) : nullptr;
  // Missing rows, or a value that is not an array, become an empty array, which ReadPlacement
  // takes as "keep the defaults".
  resourceData = rows && rows->is_array() ? *rows : engine::Json::array();

  auto& runtime = engine::Runtime::Current();
  engine::Node& wrapper = runtime.sceneRoot().AddChild(originModelName);
  // The stage comes before the lobby; with neither present the wrapper stays under the scene root.
  if (GameManager::main)
    GameManager::main->SetModelParent(wrapper);
  else if (StoryLobbyManager::main)
    StoryLobbyManager::main->SetLiveParent(wrapper);
  wrapper.SetLocalPosition({0, 0, 0});
  modelCharacter = engine::Ref<engine::Node>(wrapper);
  modelController = wrapper.Add<GameModelCtrl>();
  modelController->speaker = speaker;
  modelController->originModelName = originModelName;

  ReadPlacement();
  int height = runtime.device().screenHeight, width = runtime.device().screenWidth;
  // On screens taller than STANDARD_HEIGHT the lobby offset is pushed further down, and the result
  // is never positive, whatever sign the row gave. For 1440 x 2880 and an offset of -2, ratio is 2
  // and the height factor 1.5, so the offset becomes -2 * (1 + 2 * 1.5) = -8. The width test
  // guards the division.
  if (height > STANDARD_HEIGHT && width > 0) {
    float ratio = static_cast<float>(height) / width;
    lobbyOffset_y = -std::fabs(lobbyOffset_y) * (1 + ratio * (static_cast<float>(height) / STANDARD_HEIGHT));
  }
  // Overwrites the stage values, so Place and the public getters both see the lobby's from here
  // on. This has to follow the tall-screen correction above.
  if (useLobby) {
    gameScale = lobbyGameScale;
    offset_x = lobbyOffset_x;
    offset_y = lobbyOffset_y;
  }

  std::string key = "model/" + originModelName + ".prefab";
  engine::log::Info("## Check Model asset key :: {}", key);
  FindModel(std::move(key));
}

void ScriptModelMount::ReadPlacement() {
  // Row 0 alone carries the placement. Without rows the member defaults hold: scale 10, offsets 0,
  // direction "center".
  if (resourceData.empty()) return;
  const auto& row = resourceData[0];
  gameScale = SystemManager::GetJsonNodeFloat(row, "game_scale");
  offset_x = SystemManager::GetJsonNodeFloat(row, "offset_x");
  offset_y = SystemManager::GetJsonNodeFloat(row, "offset_y");
  lobbyGameScale = SystemManager::GetJsonNodeFloat(row, "lobby_game_scale");
  lobbyOffset_x = SystemManager::GetJsonNodeFloat(row, "lobby_offset_x");
  lobbyOffset_y = SystemManager::GetJsonNodeFloat(row, "lobby_offset_y");
  direction = SystemManager::GetJsonNodeString(row, "direction");
  tallGrade = SystemManager::GetJsonNodeInt(row, "tall_grade");
  if (tallGrade > 0) engine::log::Info("{} tall_grade : {}", originModelName, tallGrade);
}

void ScriptModelMount::FromCatalogInstance(engine::Node& instance, const engine::Ref<engine::rig::RigModel>& rig) {
  // Set before Place, which applies the sorting layer through this member.
  model = rig;
  modelController->SetModel(rig, direction, true);
  modelController->tallGrade = tallGrade;
  Place(instance);

  std::vector<std::string> names;
  DictMotion = mount::MapTemplateMotions(instance, Files(), true, &names);
  for (auto& name : names) modelController->motionLists.push_back(name);
  modelController->motionController = instance.Get<engine::rig::MotionController>();
  // This path animates through motionController, so the clip player reference is cleared;
  // FromStoredModel sets modelAnim instead.
  modelController->modelAnim = {};
  modelController->DictMotion = DictMotion;
  modelController->isAddressable = true;
  // Set before the motion check, so HideModel still works on a model whose mount fails for want of
  // motions.
  isModelCreated = true;
  // An instance without a single mapped motion counts as a failed mount. The message tells clips
  // that could not be mapped from a template that has no clips.
  if (DictMotion.empty()) {
    bool hasClips = !instance.Get<engine::rig::ModelClips>()->ListClips.empty();
    SystemManager::ShowDebugErrorMessage(
        originModelName + (hasClips ? " DictMotion이 제대로 생성되지 않음!?" : " Clip이 없음"),
        "SetAddressableCubismModel", false, true);
    Complete(false);
    return;
  }
  Complete(true);
}

void ScriptModelMount::Place(engine::Node& modelNode) {
  modelNode.SetParent(*modelCharacter);
  modelNode.SetLocalScale({gameScale, gameScale, 1});
  modelNode.SetLocalPosition({offset_x, offset_y, 0});
  if (model) model->SetSortingLayer(kSortingLayer);
  // Starts at the wrapper and runs after the parenting above, so the newly attached model is
  // covered too.
  GameModelCtrl::ChangeLayerRecursively(*modelCharacter, kObjectLayer);
}

// Row 0 speaks for the whole model, as it does for the placement; the rows must be present by now.
int ScriptModelMount::ServerVersion() const { return SystemManager::GetJsonNodeInt(resourceData[0], MODEL_VER); }

// A true result means that the mount has already been reported and completed as failed, so the
// caller must stop. Counts 0 and 1 fail; 2 is enough.
bool ScriptModelMount::TooFewFiles(size_t count) {
  engine::log::Info("InitCubismModel, totalFiles[{}], ver[{}], newVer[{}]", count, modelVersion, downloadModelVersion);
  if (count >= 2) return false;
  engine::log::Info("Not enougth Data");
  NetworkLoader::ReportRequestError(originModelName, "No resources");
  Complete(false);
  return true;
}

void ScriptModelMount::FromStoredModel(const engine::rig::ModelAssetLoad& load) {
  auto files = Files();
  auto instance = engine::rig::Instantiate(load.asset, *modelCharacter);
  model = instance->Get<engine::rig::RigModel>();
  modelController->SetModel(model, direction, false);
  Place(*instance);

  anim = instance->Get<engine::rig::ClipPlayer>();
  // Reuses a clip player that the instance already has and adds one only when there is none.
  if (!anim) anim = instance->Add<engine::rig::ClipPlayer>();
  for (auto& file : files) {
    if (!file.IsMotion()) continue;
    auto clip = mount::ReadMotionFile(file);
    if (!clip) continue;
    // The path is recorded before the duplicate test, so two readable files for one motion name
    // give two paths but one clip, the first in row order. Files that are not motions or cannot be
    // read leave no trace.
    ListMotionPath.push_back(mount::RawFilesFolder() + file.file_key);
    if (DictMotion.contains(file.motion_name)) continue;
    DictMotion.emplace(file.motion_name, clip);
    modelController->motionLists.push_back(file.motion_name);
    anim->AddClip(file.motion_name, clip, true);
  }
  modelController->modelAnim = anim;
  modelController->DictMotion = DictMotion;
  modelController->isAddressable = false;
  isModelCreated = true;
  // Unlike the catalogue path, a model built from files counts as mounted even with no motions.
  Complete(true);
}

void ScriptModelMount::HideModel() {
  if (isModelCreated && modelCharacter) modelCharacter->SetActive(false);
}

void ScriptModelMount::DestroyAddressableModel() {
  if (!isMounted) {
    engine::log::Error("ScriptModelMount is not mounted");
    return;
  }
  // Playback stops before the instance is released and the wrapper destroyed.
  if (modelController) modelController->StopAnimation();
  if (isAddressable && Catalog::Exists()) {
    bool released = Catalog::Current().ReleaseInstance(mountedModelAddressable);
    engine::log::Info("DestroyAddressableModel :: {} / {}", originModelName, released ? "True" : "False");
  } else {
    engine::log::Info("DestoryModel!! :: {}", originModelName);
  }
  // Needed on both branches, since the wrapper was made here and not by the catalogue.
  if (modelCharacter) modelCharacter->Destroy();
}

void ScriptModelMount::BeforeComplete(bool mounted) {
  engine::log::Info("{} : {}", mounted ? "SendSuccessMessage" : "SendFailMessage", originModelName);
}

void ScriptModelMount::AfterComplete(bool mounted) {
  // The stage keeps a stand-in where a character that could not be had would be.
  if (mounted || !modelCharacter || spriteObject) return;
  engine::Node& stand = modelCharacter->AddChild("DefaultCharacter");
  spriteObject = engine::Ref<engine::Node>(stand);
  defaultSprite = stand.Add<engine::gfx::SpriteRenderer>();
}

}  // namespace Vorlane
