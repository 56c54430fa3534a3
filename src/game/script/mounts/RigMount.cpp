/*
 * Mounts a rigged model from a catalogue template or, when the catalogue lacks the key or its
 * template is not whole, from raw files. FindModel picks the road and InitCubismModel starts the
 * raw one, where OnFilePresent counts the files in. Building waits for two things that may come in
 * either order: the files being there (isLoaded) and the request to build (isImmediateInstance or
 * instantiateAsked). Complete ends the mount once, and later callbacks find `completed` set.
 */
#include "game/script/mounts/RigMount.h"

#include "engine/core/Log.h"
#include "engine/store/Files.h"
#include "game/core/NetworkLoader.h"
#include "game/script/mounts/MountSteps.h"

namespace Vorlane {

void RigMount::FindModel(std::string key) {
  addressableKey = std::move(key);
  if (!mount::CatalogHas(addressableKey)) {
    engine::log::Info("<color=yellow>[{} ]Not in AssetBundle</color>", MountName());
    InitCubismModel();
    return;
  }
  // A catalogue key has no files to wait for, so it counts as loaded before its template is built.
  isLoaded = true;
  isAddressable = true;
  if (isImmediateInstance) InstantiateCubismModel();
}

void RigMount::InstantiateCubismModel() {
  if (completed) return;
  // Recorded even when the files are still on their way, so that OnFilePresent builds when the
  // last one arrives.
  instantiateAsked = true;
  if (!isAddressable) {
    // The raw-file road builds once every file is there.
    if (isLoaded) InstantiateDownloadedCubismModel();
    return;
  }
  mount::InstantiateFromCatalog(
      *this, addressableKey, MountName(),
      [this](const engine::catalog::InstanceHandle& handle) { OnCatalogInstance(handle); },
      [this] { OnInstantiateFailed(); });
}

void RigMount::OnCatalogInstance(const engine::catalog::InstanceHandle& handle) {
  mountedModelAddressable = handle;
  engine::Node& instance = *handle.Result();
  auto rig = instance.Get<engine::rig::RigModel>();
  if (!rig) {
    engine::log::Error("Error in creating Live2D Model in addressable : {}", MountName());
    NetworkLoader::ReportRequestError(MountName(), "It's failed to create CubismModel in addressable");
    Complete(false);
    return;
  }
  // The instance is released before the raw road starts, so `instance` and `rig` must not be used
  // after this branch.
  if (!mount::IsWholeTemplate(instance)) {
    engine::log::Error("{}", NotWholeMessage());
    engine::catalog::Catalog::Current().ReleaseInstance(mountedModelAddressable);
    // The owner has asked already: the model is built as soon as its files are there.
    InitCubismModel();
    return;
  }
  isAddressable = true;
  FromCatalogInstance(instance, rig);
}

void RigMount::InitCubismModel(bool refresh) {
  isAddressable = false;
  cachedFiles = 0;
  auto files = Files();
  // Set before the fetch, because stored files report during that call: with three stored files
  // the count runs from 3 to 0 before FetchRawFiles returns.
  totalAssetCount = unloadAssetCount = static_cast<int>(files.size());
  downloadModelVersion = files.empty() ? 0 : ServerVersion();
  if (TooFewFiles(files.size())) return;
  // With stored version 2 and server version 3 every file is fetched; with equal versions, just
  // the missing ones.
  mount::FetchRawFiles(
      *this, files, refresh || modelVersion < downloadModelVersion,
      [this](bool fromCache) {
        if (fromCache) ++cachedFiles;
        OnFilePresent();
      },
      [this](const std::string& key) {
        engine::log::Error("{} : the file {} could not be had", MountName(), engine::store::Printable(key));
        Complete(false);
      });
}

void RigMount::OnFilePresent() {
  // After a failed file has completed the mount, files still arriving are ignored.
  if (completed || --unloadAssetCount > 0) return;
  isLoaded = true;
  engine::log::Info(" <color=lime>{} Model files are downloaded</color>", MountName());
  if (isImmediateInstance || instantiateAsked) InstantiateDownloadedCubismModel();
}

void RigMount::InstantiateDownloadedCubismModel() {
  if (completed) return;
  instantiateAsked = true;
  auto load = mount::LoadStoredModel(Files());
  // No asset and no error means that no row names a model file, so fetching again would not help.
  if (!load.asset && load.error.empty()) {
    Complete(false);  // no file is the model's
    return;
  }
  if (!load.asset) {
    if (RefetchOnce()) return;
    engine::log::Error("Error in creating Live2D Model : {} ({})", MountName(), load.error);
    NetworkLoader::ReportRequestError(MountName(), "It's failed to create CubismModel");
    Complete(false);
    return;
  }
  FromStoredModel(load);
}

bool RigMount::RefetchOnce() {
  // Stored files that do not make a model are taken anew once.
  if (refetched || cachedFiles == 0) return false;
  refetched = true;
  engine::log::Error("{} : its stored files do not make a model; fetching them again", MountName());
  // Dropped first, so that a file whose new download fails does not leave its old copy behind.
  mount::DropRawFiles(Files());
  InitCubismModel(true);
  return true;
}

void RigMount::Complete(bool mounted) {
  if (completed) return;
  // Set before the hooks run, so a call to Complete from inside one returns at once.
  completed = true;
  BeforeComplete(mounted);
  isMounted = mounted;
  // Also set on failure: it ends the waiting, while isMounted tells the outcome.
  isLoaded = true;
  OnMountCompleted();
  // A failed mount leaves the stored version as it was, so a newer server version still counts as
  // newer next time.
  if (mounted) mount::SaveVersion(MountName(), downloadModelVersion);
  AfterComplete(mounted);
}

}  // namespace Vorlane
