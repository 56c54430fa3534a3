#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/catalog/Catalog.h"
#include "engine/core/Object.h"
#include "engine/rig/ModelAsset.h"
#include "engine/rig/MotionClip.h"
#include "engine/scene/Node.h"

// What the character model mount and the live mount do alike: the raw files of a model under the
// project id, the versions, the check of a catalogue template and the mapping of its clips.
namespace Vorlane::mount {

// One file of a model: its relative name (also its cache name), its address and, for a motion file,
// the name it is played under.
struct ModelFile {
  std::string file_key;
  std::string file_url;
  std::string motion_name;
  bool IsMotion() const { return file_key.find(".motion3.json") != std::string::npos && !motion_name.empty(); }
};

inline constexpr double kModelFileTimeout = 40;
inline constexpr std::string_view kMotionEnding = ".motion3.json";
inline constexpr std::string_view kModelEnding = ".model3.json";

// The project id in decimal, "/" and the file key: where the store keeps the raw file.
std::string RawFilePath(const std::string& fileKey);
// The folder of the project's raw files on disk, which the model runtime reads from.
std::string RawFilesFolder();

// The stored version of a model or live resource (local preferences, under its bare name).
int LoadVersion(const std::string& name);
void SaveVersion(const std::string& name, int version);

// Fetches the files that are missing, or all of them when the server's version is newer than the
// stored one. `present` hears each file that is there (at once, with fromCache, for those already
// stored); `failed` hears a file that could not be had. Replies are dropped once the owner is gone.
void FetchRawFiles(const engine::Object& owner, const std::vector<ModelFile>& files, bool refresh,
                   std::function<void(bool fromCache)> present, std::function<void(const std::string& fileKey)> failed);
// Removes the model's stored files, so that the next fetch takes them all anew.
void DropRawFiles(const std::vector<ModelFile>& files);

// Builds the catalogue's template of the key (no parent, position zero): `built` hears the handle of
// the instance, `failed` the reason, after the log line ">> Failed InstantiateAsync " + name. Nothing is
// heard once the owner is gone.
void InstantiateFromCatalog(const engine::Object& owner, const std::string& key, const std::string& name,
                            std::function<void(const engine::catalog::InstanceHandle&)> built,
                            std::function<void()> failed);

// The model from the stored files: the first file whose key names a ".model3.json" is the model
// file. Fails with an empty error when no file is one.
engine::rig::ModelAssetLoad LoadStoredModel(const std::vector<ModelFile>& files);

// A catalogue template is whole when it has a fade controller and a motion controller, and as many
// fade motions as its ModelClips has clips.
bool IsWholeTemplate(const engine::Node& model);

// Motion name -> clip of the template's ModelClips: a clip belongs to a motion file whose key ends in
// "/" + the clip's name without ".anim" + ".motion3.json"; the first match of a name wins. `rowsFirst`
// walks the files and for each the clips (the model mount), else the clips and for each the files.
// `names` receives the names in the order they were entered.
std::map<std::string, engine::rig::ClipPtr> MapTemplateMotions(const engine::Node& model,
                                                               const std::vector<ModelFile>& files, bool rowsFirst,
                                                               std::vector<std::string>* names = nullptr);

// Clips from the motion files of the rows, read from the raw-file folder; a file that does not read
// gives no clip.
engine::rig::ClipPtr ReadMotionFile(const ModelFile& file);

}  // namespace Vorlane::mount
