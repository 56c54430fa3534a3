#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/rig/ModelData.h"
#include "engine/rig/MotionClip.h"
#include "engine/scene/Node.h"

namespace engine::rig {

// A model with the motions that its file lists, loaded once and shared by every node made from it.
struct ModelAsset {
  std::shared_ptr<const ModelData> model;
  // Motion name -> clip; each clip is named after its file with the ending ".anim".
  std::vector<std::pair<std::string, ClipPtr>> motions;
};

struct ModelAssetLoad {
  std::shared_ptr<const ModelAsset> asset;  // null when the load failed
  std::string error;
};

// Loads the model file, its textures and every motion file that it lists, all through the reader.
// Anything broken, missing or outside the model's folder fails the whole load with one error.
ModelAssetLoad LoadModelAsset(const FileReader& read, const std::string& modelFile);

// The same from the model file's text and a reader of the files beside it (paths relative to the
// model file), as a catalogue hands them over; `name` names the model in errors.
ModelAssetLoad ParseModelAsset(std::string_view modelText, const FileReader& readBeside, const std::string& name);

// The clip name of a motion file: its file name with ".motion3.json" replaced by ".anim".
std::string ClipNameOf(const std::string& motionFile);

// Makes a node for the model under the parent, named after the model: a RigModel, a MotionController,
// a FadeController and the ModelClips of its motions. The node starts active.
Ref<Node> Instantiate(const std::shared_ptr<const ModelAsset>& asset, Node& parent);

// A template of the catalogue: builds one model node under a parent each time it is called.
using ModelBuilder = std::function<Ref<Node>(Node& parent)>;
ModelBuilder MakeModelBuilder(std::shared_ptr<const ModelAsset> asset);

// Builds a model node straight from its files: what the catalogue does for assets of type "model".
// Empty, with one error line naming the model, when the files do not make a model.
Ref<Node> BuildModel(Node& parent, std::string_view modelText, const FileReader& readBeside, const std::string& name);

}  // namespace engine::rig
