/*
 * Loads a model together with its motions as one shared asset, and builds nodes from it. Both
 * loading functions end in WithMotions, differing in how the model is read and which folder is put
 * before the motion paths; a failure gives a null asset and an error text. Instantiate then adds
 * the components to a new child node and hands them the shared model and clips.
 */
#include "engine/rig/ModelAsset.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/rig/ModelClips.h"
#include "engine/rig/MotionController.h"
#include "engine/rig/RigModel.h"

namespace engine::rig {
namespace {
constexpr std::string_view kMotionEnding = ".motion3.json";
}

// "motions/idle.motion3.json" gives "idle.anim". Without a slash, rfind's npos plus 1 wraps to 0
// and the whole name is kept; another ending stays, so "wave.json" gives "wave.json.anim".
std::string ClipNameOf(const std::string& motionFile) {
  std::string name = motionFile.substr(motionFile.rfind('/') + 1);
  if (name.ends_with(kMotionEnding)) name.resize(name.size() - kMotionEnding.size());
  return name + ".anim";
}

namespace {

// Reads the motions that a loaded model lists, through the reader of its folder.
ModelAssetLoad WithMotions(ModelLoad load, const FileReader& read, const std::string& folder,
                           const std::string& modelFile) {
  if (!load.model) return {nullptr, std::move(load.error)};
  auto asset = std::make_shared<ModelAsset>();
  asset->model = load.model;
  for (auto& [name, file] : load.model->motions) {
    // The folder is joined as it is, so it must be empty or end in a separator.
    auto bytes = read(folder + file);
    if (!bytes) return {nullptr, fmt::format("{}: the motion \"{}\" is missing", modelFile, file)};
    std::string error;
    auto clip = ParseMotion(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                            ClipNameOf(file), &error);
    // One bad motion drops the whole asset, including the clips already parsed.
    if (!clip) return {nullptr, fmt::format("{}: {}", modelFile, error)};
    asset->motions.emplace_back(name, std::move(clip));
  }
  return {std::move(asset), {}};
}

}  // namespace

ModelAssetLoad LoadModelAsset(const FileReader& read, const std::string& modelFile) {
  return WithMotions(LoadModel(read, modelFile), read, FolderOf(modelFile), modelFile);
}

ModelAssetLoad ParseModelAsset(std::string_view modelText, const FileReader& readBeside, const std::string& name) {
  // An empty reader becomes an ordinary load error here, before anything calls it.
  if (!readBeside) return {nullptr, fmt::format("{}: no file reader", name)};
  // The reader knows paths from the model file's own folder, so the file is named without its folders.
  const std::string file = name.substr(name.rfind('/') + 1);
  return WithMotions(ParseModel(modelText, readBeside, file), readBeside, "", file);
}

Ref<Node> BuildModel(Node& parent, std::string_view modelText, const FileReader& readBeside, const std::string& name) {
  auto load = ParseModelAsset(modelText, readBeside, name);
  if (!load.asset) {
    log::Error("{}", load.error);
    return {};
  }
  return Instantiate(load.asset, parent);
}

Ref<Node> Instantiate(const std::shared_ptr<const ModelAsset>& asset, Node& parent) {
  if (!asset || !asset->model) return {};
  Node& node = parent.AddChild(asset->model->name.empty() ? "Model" : asset->model->name);
  node.Add<RigModel>()->SetModel(asset->model);
  node.Add<MotionController>();
  auto fades = node.Add<FadeController>();
  auto clips = node.Add<ModelClips>();
  for (auto& [name, clip] : asset->motions) {
    clips->ListClips.push_back(clip);
    // The fade entry is keyed by the clip's name, not by the motion name in the asset, which is
    // unused here.
    fades->fadeMotionList.push_back({clip->name, clip->fadeIn, clip->fadeOut});
  }
  return Ref<Node>(node);
}

// The builder holds a share of the asset, keeping it alive between calls; every node it builds
// uses the same model data and clips.
ModelBuilder MakeModelBuilder(std::shared_ptr<const ModelAsset> asset) {
  return [asset = std::move(asset)](Node& parent) { return Instantiate(asset, parent); };
}

}  // namespace engine::rig
