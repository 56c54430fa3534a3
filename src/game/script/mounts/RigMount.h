#pragma once

#include <string>
#include <vector>

#include "engine/catalog/Catalog.h"
#include "engine/core/Action.h"
#include "engine/core/Object.h"
#include "engine/rig/ModelAsset.h"
#include "engine/rig/RigModel.h"
#include "game/script/mounts/ModelSteps.h"

namespace Vorlane {

// What the character model mount and the live mount do alike. A rigged model comes from the
// catalogue's template when there is one, else from its files, kept under the project id and their
// keys and fetched when missing or older than the server's version. Loading ends with isLoaded; the
// model is then built at once or when the owner asks; the mount completes exactly once.
class RigMount : public engine::Object {
 public:
  // Builds the model once loading has ended (also later, when the files of a fallback arrive);
  // nothing after the mount has completed.
  void InstantiateCubismModel();
  // Builds the model from its stored files.
  void InstantiateDownloadedCubismModel();

  engine::Callback OnMountCompleted;
  bool isMounted = false;
  bool isLoaded = false;  // files ready, template found, or failed
  int totalAssetCount = 0;
  int unloadAssetCount = 0;  // files still missing
  bool isAddressable = false;
  std::string addressableKey;
  engine::catalog::InstanceHandle mountedModelAddressable;
  bool isImmediateInstance = false;

 protected:
  explicit RigMount(engine::Callback cb) : OnMountCompleted(std::move(cb)) {}

  // The catalogue's template under the key, else the raw files.
  void FindModel(std::string key);
  // The raw-file road; `refresh` fetches every file whatever is stored.
  void InitCubismModel(bool refresh = false);
  void Complete(bool mounted);

  // --- what each kind says
  virtual const std::string& MountName() const = 0;
  virtual std::vector<mount::ModelFile> Files() const = 0;
  // The server's version of the files, from the first row.
  virtual int ServerVersion() const = 0;
  // Fewer files than a model needs: the mount has failed.
  virtual bool TooFewFiles(size_t count) = 0;
  // Sets up a checked catalogue instance (it has a model and is whole) and completes.
  virtual void FromCatalogInstance(engine::Node& instance, const engine::Ref<engine::rig::RigModel>& rig) = 0;
  // The error line of a template whose fade and motion lists differ.
  virtual std::string NotWholeMessage() const = 0;
  // The catalogue could not build the template.
  virtual void OnInstantiateFailed() = 0;
  // Sets up the model built from the stored files and completes.
  virtual void FromStoredModel(const engine::rig::ModelAssetLoad& load) = 0;
  virtual void BeforeComplete(bool mounted) {}
  virtual void AfterComplete(bool mounted) {}

  int modelVersion = 0;          // the version of the stored files
  int downloadModelVersion = 0;  // the server's
  bool completed = false;

 private:
  void OnCatalogInstance(const engine::catalog::InstanceHandle& handle);
  void OnFilePresent();
  // After a build from stored files failed: drops them and fetches them again, once.
  bool RefetchOnce();

  bool instantiateAsked = false;
  bool refetched = false;
  int cachedFiles = 0;  // files of the last fetch that were stored already
};

}  // namespace Vorlane
