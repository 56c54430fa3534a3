/*
 * Runs one catalogue operation for each button and reports the outcome to the log. Update, load
 * and download finish in callbacks bound to this component, while the bundle check logs from its
 * own routine. A successful load fills loadedObject and ListClips, which playing a clip reads, so
 * a model has to be loaded before a clip can play.
 */
#include "lab/AddressableManager.h"

#include "engine/core/Log.h"
#include "engine/rig/ModelClips.h"
#include "engine/rig/MotionController.h"
#include "engine/rig/RigModel.h"
#include "lab/Content.h"
#include "lab/ModelShelf.h"

using engine::catalog::Catalog;
using engine::catalog::Status;
using engine::catalog::ToString;

void AddressableManager::OnClickUpdateCatalog() {
  if (!Catalog::Exists()) return;
  std::string address = Vorlane::lab::ContentAddress(Vorlane::lab::kCatalogPath);
  // The callback holds its own copy of the address, so it can still name it after this function
  // has returned.
  Catalog::Current().LoadManifest(
      address,
      engine::Action<const engine::catalog::Operation&>(*this, [address](const engine::catalog::Operation& op) {
        engine::log::Info("UpdateCatalog [{}] : {}", address, ToString(op.status()));
        if (op.status() != Status::Succeeded) engine::log::Warning("UpdateCatalog failed : {}", op.error());
      }));
}

void AddressableManager::OnClickBundleCheck() { StartRoutine(BundleCheck()); }

engine::Routine AddressableManager::BundleCheck() {
  auto answer = Vorlane::lab::AskLocations(assetKey);
  engine::log::Info("### {}", ToString(answer.status));
  if (answer.status == Status::Succeeded)
    engine::log::Info("count bundle :: {}", answer.locations.size());
  else
    engine::log::Warning("BundleCheck [{}] failed : {}", assetKey, answer.error);
  // No step here waits; co_return is what makes the body a coroutine, as the engine::Routine
  // return type needs.
  co_return;
}

void AddressableManager::OnClickLoadBundle() {
  if (!Catalog::Exists()) return;
  Catalog::Current().Instantiate(modelName, modelParent ? modelParent.Get() : nullptr,
                                 engine::Action<const engine::catalog::InstanceHandle&>(
                                     *this, [this](const engine::catalog::InstanceHandle& h) { OnInstance(h); }));
}

void AddressableManager::OnInstance(const engine::catalog::InstanceHandle& handle) {
  const engine::Ref<engine::Node>& instance = handle.Result();
  // Both are needed: a succeeded status and an instance that is there. Otherwise loadedObject and
  // ListClips keep what an earlier load left.
  if (handle.status() != Status::Succeeded || !instance) {
    engine::log::Warning("LoadBundle [{}] failed : {}", modelName, handle.error());
    // The handle comes in as const, so the release is given a copy that it may change.
    auto failed = handle;
    if (Catalog::Exists()) Catalog::Current().ReleaseInstance(failed);
    return;
  }
  loadedObject = instance;
  // The model runtime draws every drawable unlit, in its own colours; there is no lit material to
  // take off.
  instance->SetLocalPosition({0, 0, 0});
  instance->SetLocalEulerAngles({0, 0, 0});
  instance->SetLocalScale(glm::vec3(kInstanceScale));
  auto clips = instance->Get<engine::rig::ModelClips>();
  // A model without ModelClips empties the list, so the clips of an earlier model are not played
  // on this one.
  ListClips = clips ? clips->ListClips : std::vector<engine::rig::ClipPtr>{};
  engine::log::Info("Clip Count : {}", ListClips.size());
  engine::log::Info("LoadBundle [{}] : {}", modelName, ToString(handle.status()));
}

void AddressableManager::OnClickDownloadBundle() {
  if (!Catalog::Exists()) return;
  auto& catalog = Catalog::Current();
  int64_t size = catalog.DownloadSize(assetKey);
  engine::log::Info("DownloadSize [{}] : {}", assetKey, size);
  // A size of 0 or less ends here with the size as the only log line; nothing is requested.
  if (size <= 0) return;
  catalog.Download(kDependencyKey,
                   engine::Action<const engine::catalog::Operation&>(*this, [](const engine::catalog::Operation& op) {
                     if (op.status() != Status::Succeeded)
                       engine::log::Warning("DownloadDependencies [{}] failed : {}", kDependencyKey, op.error());
                     engine::log::Info("#### done");
                   }));
}

void AddressableManager::OnClickPlayAnimation() {
  if (!loadedObject) {
    engine::log::Warning("PlayAnimation : no model is loaded (load one first)");
    return;
  }
  auto player = loadedObject->Get<engine::rig::MotionController>();
  if (!player) return;
  // The line is logged only when a clip was returned, so its name can be read.
  if (auto clip = Vorlane::lab::PlayRandomClip(ListClips, *player)) engine::log::Info("PlayAnimation : {}", clip->name);
}
