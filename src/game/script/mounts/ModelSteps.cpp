/*
 * Handles the two sources of a character model: raw files kept in a folder per project, and
 * templates built from the catalogue. FetchRawFiles brings the files into the store, from where
 * LoadStoredModel and ReadMotionFile read them back. For a template, InstantiateFromCatalog
 * delivers the instance, IsWholeTemplate checks it and MapTemplateMotions matches its clips to the
 * file rows. The raw-file functions agree on a location through RawFilePath, which follows the
 * current project, so the project must not change between writing and reading.
 */
#include "game/script/mounts/ModelSteps.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/rig/ModelClips.h"
#include "engine/rig/MotionController.h"
#include "engine/store/Files.h"
#include "game/script/mounts/MountSteps.h"
#include "game/story/StoryManager.h"
#include "game/story/records/StoryData.h"

namespace Vorlane::mount {

// With project 12 the key "hero/idle.motion3.json" becomes "12/hero/idle.motion3.json". Without a
// story manager the project is 0.
std::string RawFilePath(const std::string& fileKey) {
  auto* story = StoryManager::main.Get();
  int project = story ? story->CurrentProjectID : 0;
  // A reload of the project clears its id until the reply is built, while models of the project
  // loaded may still be mounting (an episode left while its page loads, the lobby's standing
  // character): their files stay where that project keeps them.
  if (project < 0 && story && story->CurrentProject) project = story->CurrentProject->projectID;
  return std::to_string(project) + "/" + fileKey;
}

std::string RawFilesFolder() {
  auto* store = Store();
  return store ? (store->filesFolder() / RawFilePath("")).string() : std::string();
}

// A name without a stored version gives 0, so a server version above 0 counts as newer.
int LoadVersion(const std::string& name) {
  auto* store = Store();
  return store ? static_cast<int>(store->preferences().GetInt(name, 0)) : 0;
}

void SaveVersion(const std::string& name, int version) {
  auto* store = Store();
  if (!store) return;
  store->preferences().SetInt(name, version);
  store->preferences().Save();
}

// Each file ends in one call of `present` or `failed`. Stored files are reported from inside the
// loop, before this function returns, so a caller must set up its counters first.
void FetchRawFiles(const engine::Object& owner, const std::vector<ModelFile>& files, bool refresh,
                   std::function<void(bool)> present, std::function<void(const std::string&)> failed) {
  for (auto& file : files) {
    // Worked out before the request is sent, so the reply is written to the folder of the project
    // that asked, even if another is current by then.
    std::string path = RawFilePath(file.file_key);
    if (!refresh && CacheHas(path)) {
      present(true);
      continue;
    }
    Download(owner, file.file_url, kModelFileTimeout, file.file_key,
             [path, present, failed, key = file.file_key](Fetched fetched, const engine::net::RequestPtr&,
                                                          const engine::net::ResponsePtr& res) {
               // A file the store will not keep (a key that leaves the folder) cannot be built from.
               if (fetched == Fetched::Ok && CacheWrite(path, res->Bytes()))
                 present(false);
               else
                 failed(key);
             });
  }
}

void DropRawFiles(const std::vector<ModelFile>& files) {
  for (auto& file : files) CacheDrop(RawFilePath(file.file_key));
}

void InstantiateFromCatalog(const engine::Object& owner, const std::string& key, const std::string& name,
                            std::function<void(const engine::catalog::InstanceHandle&)> built,
                            std::function<void()> failed) {
  using engine::catalog::InstanceHandle;
  // Here `failed` runs before the function returns and without the log line.
  if (!engine::catalog::Catalog::Exists()) {
    failed();
    return;
  }
  engine::catalog::Catalog::Current().Instantiate(
      key, nullptr, engine::Action<const InstanceHandle&>(owner, [name, built, failed](const InstanceHandle& handle) {
        // `built` may use the result without a null check, so a success without a node is treated
        // as a failure.
        if (handle.status() != engine::catalog::Status::Succeeded || !handle.Result()) {
          engine::log::Error(">> Failed InstantiateAsync {} / {}", name, handle.error());
          failed();
          return;
        }
        built(handle);
      }));
}

// The file key is relative to the project's folder, which is also the root for the reader. The
// empty result at the end lets the caller tell "no model file among the rows" from a file that did
// not load, which carries an error.
engine::rig::ModelAssetLoad LoadStoredModel(const std::vector<ModelFile>& files) {
  for (auto& file : files)
    if (file.file_key.find(kModelEnding) != std::string::npos)
      return engine::rig::LoadModelAsset(engine::rig::FolderReader(RawFilesFolder()), file.file_key);
  return {};
}

// Compares the two list sizes, not their contents.
bool IsWholeTemplate(const engine::Node& model) {
  auto fades = model.Get<engine::rig::FadeController>();
  auto clips = model.Get<engine::rig::ModelClips>();
  if (!fades || !model.Get<engine::rig::MotionController>() || !clips) return false;
  return fades->fadeMotionList.size() == clips->ListClips.size();
}

namespace {
// The clip "idle.anim" is looked for as "/idle.motion3.json". The leading slash keeps it from
// matching "/hero_idle.motion3.json".
bool Belongs(const engine::rig::ClipPtr& clip, const ModelFile& file) {
  if (!clip || !file.IsMotion()) return false;
  std::string name = clip->name;
  if (name.ends_with(".anim")) name.resize(name.size() - 5);
  return file.file_key.find("/" + name + std::string(kMotionEnding)) != std::string::npos;
}
}  // namespace

// The walking order decides which clip wins a shared motion name and the order of `names`. For
// rows wave, idle and clips idle, wave, `rowsFirst` gives wave, idle; otherwise the order is idle,
// wave.
std::map<std::string, engine::rig::ClipPtr> MapTemplateMotions(const engine::Node& model,
                                                               const std::vector<ModelFile>& files, bool rowsFirst,
                                                               std::vector<std::string>* names) {
  std::map<std::string, engine::rig::ClipPtr> motions;
  auto clips = model.Get<engine::rig::ModelClips>();
  if (!clips) return motions;
  auto enter = [&](const ModelFile& file, const engine::rig::ClipPtr& clip) {
    // A name is skipped once entered, so `names` gets one entry for each entry of the map.
    if (!Belongs(clip, file) || motions.contains(file.motion_name)) return;
    motions.emplace(file.motion_name, clip);
    if (names) names->push_back(file.motion_name);
  };
  if (rowsFirst) {
    for (auto& file : files)
      for (auto& clip : clips->ListClips) enter(file, clip);
  } else {
    for (auto& clip : clips->ListClips)
      for (auto& file : files) enter(file, clip);
  }
  return motions;
}

// A file that is not stored gives null without a log line; one that does not parse gives null and
// logs the parser's error.
engine::rig::ClipPtr ReadMotionFile(const ModelFile& file) {
  auto bytes = CacheRead(RawFilePath(file.file_key));
  if (!bytes) return nullptr;
  std::string error;
  auto clip = engine::rig::ParseMotion(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                                       file.motion_name, &error);
  if (!clip) engine::log::Error("{} : {}", engine::store::Printable(file.file_key), error);
  return clip;
}

}  // namespace Vorlane::mount
