#include "game/script/mounts/ScriptModelMount.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/rig/ModelAsset.h"
#include "engine/rig/ModelClips.h"
#include "engine/rig/MotionController.h"
#include "engine/scene/Runtime.h"
#include "game/core/NetworkLoader.h"
#include "game/core/SystemManager.h"
#include "game/script/mounts/MountSteps.h"
#include "game/stage/GameManager.h"
#include "game/stage/GameModelCtrl.h"
#include "game/story/StoryManager.h"

namespace Vorlane {

using engine::catalog::Catalog;
using engine::catalog::InstanceHandle;
using engine::catalog::Status;

namespace {
constexpr const char* kSortingLayer = "Models";
constexpr const char* kObjectLayer = "Model-C";
}  // namespace

ScriptModelMount::ScriptModelMount(const engine::Json& j, engine::Callback cb)
    : ScriptModelMount(SystemManager::GetJsonNodeString(j, "speaker"), SystemManager::GetJsonNodeString(j, "speaker"),
                       std::move(cb)) {}

ScriptModelMount::ScriptModelMount(std::string name, std::string speaker_, engine::Callback cb)
    : OnMountCompleted(std::move(cb)), originModelName(std::move(name)), speaker(std::move(speaker_)) {
  modelVersion = mount::LoadVersion(originModelName);
}

ScriptModelMount::ScriptModelMount(std::string name, engine::Callback cb) : ScriptModelMount(name, "", std::move(cb)) {}

ScriptModelMount::~ScriptModelMount() = default;

std::vector<mount::ModelFile> ScriptModelMount::Files() const {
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
  resourceData = rows && rows->is_array() ? *rows : engine::Json::array();

  auto& runtime = engine::Runtime::Current();
  engine::Node& wrapper = runtime.sceneRoot().AddChild(originModelName);
  if (GameManager::main) GameManager::main->SetModelParent(wrapper);
  wrapper.SetLocalPosition({0, 0, 0});
  modelCharacter = engine::Ref<engine::Node>(wrapper);
  modelController = wrapper.Add<GameModelCtrl>();
  modelController->speaker = speaker;
  modelController->originModelName = originModelName;

  ReadPlacement();
  int height = runtime.device().screenHeight, width = runtime.device().screenWidth;
  if (height > STANDARD_HEIGHT && width > 0) {
    float ratio = static_cast<float>(height) / width;
    lobbyOffset_y = -std::fabs(lobbyOffset_y) * (1 + ratio * (static_cast<float>(height) / STANDARD_HEIGHT));
  }
  if (useLobby) {
    gameScale = lobbyGameScale;
    offset_x = lobbyOffset_x;
    offset_y = lobbyOffset_y;
  }

  addressableKey = "model/" + originModelName + ".prefab";
  engine::log::Info("## Check Model asset key :: {}", addressableKey);
  if (!mount::CatalogHas(addressableKey)) {
    engine::log::Info("<color=yellow>[{} ]Not in AssetBundle</color>", originModelName);
    InitCubismModel();
    return;
  }
  isLoaded = true;
  isAddressable = true;
  if (isImmediateInstance) InstantiateCubismModel();
}

void ScriptModelMount::ReadPlacement() {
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

void ScriptModelMount::InstantiateCubismModel() {
  if (completed) return;
  instantiateAsked = true;
  if (!isAddressable) {
    // The raw-file road builds once every file is there.
    if (isLoaded) InstantiateDownloadedCubismModel();
    return;
  }
  Catalog::Current().Instantiate(
      addressableKey, nullptr, engine::Action<const InstanceHandle&>(*this, [this](const InstanceHandle& handle) {
        if (handle.status() != Status::Succeeded || !handle.Result()) {
          engine::log::Error(">> Failed InstantiateAsync {} / {}", originModelName, handle.error());
          SendFail();
          return;
        }
        FromCatalogInstance(handle);
      }));
}

void ScriptModelMount::FromCatalogInstance(const InstanceHandle& handle) {
  mountedModelAddressable = handle;
  engine::Node& instance = *handle.Result();
  auto rig = instance.Get<engine::rig::RigModel>();
  if (!rig) {
    engine::log::Error("Error in creating Live2D Model in addressable : {}", originModelName);
    NetworkLoader::ReportRequestError(originModelName, "It's failed to create CubismModel in addressable");
    SendFail();
    return;
  }
  if (!mount::IsWholeTemplate(instance)) {
    engine::log::Error("{} #### Not match fade and motion Clips", originModelName);
    Catalog::Current().ReleaseInstance(mountedModelAddressable);
    // The files are built from as soon as they are there: the page has asked already.
    InitCubismModel();
    return;
  }
  isAddressable = true;
  model = rig;
  modelController->SetModel(rig, direction, true);
  modelController->tallGrade = tallGrade;
  Place(instance);

  std::vector<std::string> names;
  DictMotion = mount::MapTemplateMotions(instance, Files(), true, &names);
  for (auto& name : names) modelController->motionLists.push_back(name);
  modelController->motionController = instance.Get<engine::rig::MotionController>();
  modelController->modelAnim = {};
  modelController->DictMotion = DictMotion;
  modelController->isAddressable = true;
  isModelCreated = true;
  if (DictMotion.empty()) {
    bool hasClips = !instance.Get<engine::rig::ModelClips>()->ListClips.empty();
    SystemManager::ShowDebugErrorMessage(
        originModelName + (hasClips ? " DictMotion이 제대로 생성되지 않음!?" : " Clip이 없음"),
        "SetAddressableCubismModel", false, true);
    SendFail();
    return;
  }
  SendSuccess();
}

void ScriptModelMount::Place(engine::Node& modelNode) {
  modelNode.SetParent(*modelCharacter);
  modelNode.SetLocalScale({gameScale, gameScale, 1});
  modelNode.SetLocalPosition({offset_x, offset_y, 0});
  if (model) model->SetSortingLayer(kSortingLayer);
  GameModelCtrl::ChangeLayerRecursively(*modelCharacter, kObjectLayer);
}

void ScriptModelMount::InitCubismModel(bool refresh) {
  isAddressable = false;
  cachedFiles = 0;
  totalAssetCount = unloadAssetCount = static_cast<int>(resourceData.size());
  downloadModelVersion = resourceData.empty() ? 0 : SystemManager::GetJsonNodeInt(resourceData[0], MODEL_VER);
  engine::log::Info("InitCubismModel, totalFiles[{}], ver[{}], newVer[{}]", totalAssetCount, modelVersion,
                    downloadModelVersion);
  if (resourceData.size() < 2) {
    engine::log::Info("Not enougth Data");
    NetworkLoader::ReportRequestError(originModelName, "No resources");
    SendFail();
    return;
  }
  mount::FetchRawFiles(
      *this, Files(), refresh || modelVersion < downloadModelVersion,
      [this](bool fromCache) {
        if (fromCache) ++cachedFiles;
        OnFilePresent();
      },
      [this](const std::string& key) {
        engine::log::Error("{} : the file {} could not be had", originModelName, engine::store::Printable(key));
        SendFail();
      });
}

bool ScriptModelMount::RefetchOnce() {
  // Stored files that do not make a model are taken anew once.
  if (refetched || cachedFiles == 0) return false;
  refetched = true;
  engine::log::Error("{} : its stored files do not make a model; fetching them again", originModelName);
  mount::DropRawFiles(Files());
  InitCubismModel(true);
  return true;
}

void ScriptModelMount::OnFilePresent() {
  if (completed || --unloadAssetCount > 0) return;
  isLoaded = true;
  engine::log::Info(" <color=lime>{} Model files are downloaded</color>", originModelName);
  if (isImmediateInstance || instantiateAsked) InstantiateDownloadedCubismModel();
}

void ScriptModelMount::InstantiateDownloadedCubismModel() {
  if (completed) return;
  instantiateAsked = true;
  auto files = Files();
  auto modelFile = std::find_if(files.begin(), files.end(), [](const mount::ModelFile& f) {
    return f.file_key.find(mount::kModelEnding) != std::string::npos;
  });
  if (modelFile == files.end()) {
    SendFail();
    return;
  }
  auto load = engine::rig::LoadModelAsset(engine::rig::FolderReader(mount::RawFilesFolder()), modelFile->file_key);
  if (!load.asset) {
    if (RefetchOnce()) return;
    engine::log::Error("Error in creating Live2D Model : {} ({})", originModelName, load.error);
    NetworkLoader::ReportRequestError(originModelName, "It's failed to create CubismModel");
    SendFail();
    return;
  }
  auto instance = engine::rig::Instantiate(load.asset, *modelCharacter);
  model = instance->Get<engine::rig::RigModel>();
  modelController->SetModel(model, direction, false);
  Place(*instance);

  anim = instance->Get<engine::rig::ClipPlayer>();
  if (!anim) anim = instance->Add<engine::rig::ClipPlayer>();
  for (auto& file : files) {
    if (!file.IsMotion()) continue;
    auto clip = mount::ReadMotionFile(file);
    if (!clip) continue;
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
  SendSuccess();
}

void ScriptModelMount::HideModel() {
  if (isModelCreated && modelCharacter) modelCharacter->SetActive(false);
}

void ScriptModelMount::DestroyAddressableModel() {
  if (!isMounted) {
    engine::log::Error("ScriptModelMount is not mounted");
    return;
  }
  if (modelController) modelController->StopAnimation();
  if (isAddressable && Catalog::Exists()) {
    bool released = Catalog::Current().ReleaseInstance(mountedModelAddressable);
    engine::log::Info("DestroyAddressableModel :: {} / {}", originModelName, released ? "True" : "False");
  } else {
    engine::log::Info("DestoryModel!! :: {}", originModelName);
  }
  if (modelCharacter) modelCharacter->Destroy();
}

void ScriptModelMount::SendFail() {
  if (completed) return;
  completed = true;
  engine::log::Info("SendFailMessage : {}", originModelName);
  isMounted = false;
  isLoaded = true;
  OnMountCompleted();
  // The stage keeps a stand-in where the character would be.
  if (modelCharacter && !spriteObject) {
    engine::Node& stand = modelCharacter->AddChild("DefaultCharacter");
    spriteObject = engine::Ref<engine::Node>(stand);
    defaultSprite = stand.Add<engine::gfx::SpriteRenderer>();
  }
}

void ScriptModelMount::SendSuccess() {
  if (completed) return;
  completed = true;
  engine::log::Info("SendSuccessMessage : {}", originModelName);
  isMounted = true;
  OnMountCompleted();
  mount::SaveVersion(originModelName, downloadModelVersion);
}

}  // namespace Vorlane
