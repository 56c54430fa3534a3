/*
 * Mounts a named live illustration or live object as a moving rigged model.
 * SetModelDataFromStoryManager copies the rows and starts the base class's search, which comes
 * back through FromCatalogInstance or FromStoredModel. The first leaves clips in DictMotion for
 * motionController, the second adds them to anim, and PlayCubismAnimation chooses its player by
 * which one is set. Both place the model through SetGameModelController before they complete.
 */
#include "game/script/mounts/ScriptLiveMount.h"

#include "engine/core/Log.h"
#include "engine/gfx/Layers.h"
#include "engine/rig/ModelAsset.h"
#include "engine/scene/Runtime.h"
#include "game/core/NetworkLoader.h"
#include "game/core/SystemManager.h"
#include "game/lobby/StoryLobbyManager.h"
#include "game/script/mounts/MountSteps.h"
#include "game/stage/GameLiveImageCtrl.h"
#include "game/stage/GameManager.h"
#include "game/story/StoryManager.h"

namespace Vorlane {

using engine::catalog::Catalog;

namespace {
constexpr float kStartCrossFade = 0.3f;
constexpr int kMotionPriority = engine::rig::MotionController::kPriorityForce;
}  // namespace

ScriptLiveMount::ScriptLiveMount(const engine::Json& j, engine::Callback cb, engine::Component* parent, bool liveObj)
    : ScriptLiveMount(SystemManager::GetJsonNodeString(j, "script_data"), std::move(cb), parent, liveObj) {}

ScriptLiveMount::ScriptLiveMount(std::string live, engine::Callback cb, engine::Component* parent, bool liveObj)
    : RigMount(std::move(cb)), liveName(std::move(live)), pageParent(parent), isLiveObject(liveObj) {
  // Read under the live name, the same one SaveModelVersion writes under.
  modelVersion = mount::LoadVersion(liveName);
}

// Built afresh from the rows on each call and in their order, so it is empty until
// SetModelDataFromStoryManager has copied them.
std::vector<mount::ModelFile> ScriptLiveMount::Files() const {
  std::vector<mount::ModelFile> files;
  for (auto& row : listResourcs) files.push_back({row.file_key, row.file_url, row.motion_name});
  return files;
}

void ScriptLiveMount::SetModelDataFromStoryManager(bool immediate, float customScale) {
  isImmediateInstance = immediate;
  const std::vector<LiveResourceData>* rows = nullptr;
  if (StoryManager::main)
    rows = isLiveObject ? StoryManager::main->GetLiveObjectDataByName(liveName)
                        : StoryManager::main->GetLiveIllustDataByName(liveName);
  // Must come before any use of row 0, here and in ServerVersion.
  if (!rows || rows->empty()) {
    engine::log::Error("라이브 리소스가 없음 : [{}]", liveName);
    NetworkLoader::ReportRequestError(liveName, "No resources");
    Complete(false);
    return;
  }
  listResourcs = *rows;
  // A customScale of 8 wins over the row's scale, while 0 or less takes the first row's. The
  // offsets come from that row either way.
  gameScale = customScale > 0 ? customScale : listResourcs[0].game_scale;
  offsetX = listResourcs[0].offset_x;
  offsetY = listResourcs[0].offset_y;

  // A live object "fan" gives "live/live_object/fan.prefab".
  std::string key = std::string(isLiveObject ? "live/live_object/" : "live/live_illust/") + liveName + ".prefab";
  engine::log::Info("## Check Live asset key :: {}", key);
  FindModel(std::move(key));
}

void ScriptLiveMount::FromCatalogInstance(engine::Node& instance, const engine::Ref<engine::rig::RigModel>& rig) {
  // Set before SetGameModelController, which hands it to the controller and sets its sorting
  // layer.
  liveImage = rig;
  SetGameModelController(instance);
  std::vector<std::string> names;
  DictMotion = mount::MapTemplateMotions(instance, Files(), false, &names);
  std::string listed;
  for (auto& name : names) listed += name + ", ";
  engine::log::Info("{} motions : {}", liveName, listed);
  motionController = instance.Get<engine::rig::MotionController>();
  // Left empty so that PlayCubismAnimation passes over the clip player and uses motionController
  // with DictMotion.
  anim = {};
  Complete(true);
}

void ScriptLiveMount::SetGameModelController(engine::Node& modelNode) {
  liveImageController = modelNode.Add<GameLiveImageCtrl>();
  liveImageController->originScale = gameScale;
  liveImageController->modelType = "live2d";
  liveImageController->model = liveImage;
  // The stage goes before the lobby when both exist; with neither, the model stays under its
  // present parent.
  bool story = static_cast<bool>(GameManager::main);
  if (story)
    GameManager::main->SetIllustParent(modelNode);
  else if (StoryLobbyManager::main)
    StoryLobbyManager::main->SetLiveParent(modelNode);
  // Scale and position are local, so they are set after the parent is chosen.
  modelNode.SetLocalScale({gameScale, gameScale, 1});
  modelNode.SetLocalPosition({offsetX, offsetY, 0});
  std::string layer = isLiveObject ? "LiveObj" : "ILLUST";
  // Outside the stage the model sorts with "UI", yet its nodes still get the "LiveObj" or "ILLUST"
  // layer below.
  liveImage->SetSortingLayer(story ? layer : "UI");
  modelNode.SetLayerRecursively(engine::gfx::Layers::Add(layer));
}

// One file is enough to go on. With none the mount completes as failed, and true tells the caller
// that it is over.
bool ScriptLiveMount::TooFewFiles(size_t count) {
  if (count >= 1) return false;
  Complete(false);
  return true;
}

void ScriptLiveMount::FromStoredModel(const engine::rig::ModelAssetLoad& load) {
  engine::log::Info(">> ## InstantiateDownloadedCubismModel : {}", liveName);
  auto files = Files();
  // Starts under the scene root; SetGameModelController then moves it to the stage or the lobby.
  auto instance = engine::rig::Instantiate(load.asset, engine::Runtime::Current().sceneRoot());
  liveImage = instance->Get<engine::rig::RigModel>();
  SetGameModelController(*instance);
  anim = instance->Get<engine::rig::ClipPlayer>();
  if (!anim) anim = instance->Add<engine::rig::ClipPlayer>();
  for (auto& file : files) {
    if (!file.IsMotion()) continue;
    auto clip = mount::ReadMotionFile(file);
    // A motion that cannot be read is left out and the model still mounts with the others.
    if (!clip) continue;
    // A live illustration opens once; everything else loops.
    bool loop = isLiveObject || file.motion_name != kStartMotion;
    anim->AddClip(file.motion_name, clip, loop);
  }
  Complete(true);
}

// Does nothing until a model is mounted. The clip player of a model built from files takes
// precedence; a catalogue model goes through motionController.
void ScriptLiveMount::PlayCubismAnimation() {
  if (!liveImage) return;
  if (!liveImage->node().activeSelf() && liveImageController) liveImageController->ActivateModel(false);
  if (anim) {
    if (isLiveObject) {
      anim->PlayQueued(kLoopMotion);
    } else {
      anim->CrossFade(kStartMotion, kStartCrossFade);
      // Queued behind the opening, which can give way to it because FromStoredModel added that
      // clip without looping.
      anim->PlayQueued(kLoopMotion);
    }
    return;
  }
  if (!motionController) return;
  // A name the template lacks gives null, and the callers then skip that motion.
  auto clip = [this](const char* name) {
    auto found = DictMotion.find(name);
    return found == DictMotion.end() ? nullptr : found->second;
  };
  if (isLiveObject) {
    if (auto loop = clip(kLoopMotion)) motionController->Play(loop, 0, kMotionPriority, true, 1);
    return;
  }
  engine::log::Info("{} : Addressable Play ###", liveName);
  auto start = clip(kStartMotion);
  if (!start) return;
  motionController->Play(start, 0, kMotionPriority, false, 1);
  // On this road the loop is started by the end of the opening motion instead of by a queue.
  motionController->onAnimationEnd = engine::Action<int>(*this, [this, clip](int) {
    engine::log::Info("{} : Start Animation End ###", liveName);
    motionController->onAnimationEnd.Reset();
    if (auto loop = clip(kLoopMotion)) motionController->Play(loop, 0, kMotionPriority, true, 1);
  });
}

void ScriptLiveMount::DestroyAddressableModel() {
  // Current is asked only once Exists has confirmed that there is a catalogue.
  if (isMounted && isAddressable && Catalog::Exists()) {
    bool released = Catalog::Current().ReleaseInstance(mountedModelAddressable);
    liveImageController.Reset();
    engine::log::Info("DestroyAddressable :: {} / {}", liveName, released ? "True" : "False");
    if (released) return;
  }
  // A model built from stored files ends here, removed through its controller.
  if (liveImageController) liveImageController->DestroySelf();
}

}  // namespace Vorlane
