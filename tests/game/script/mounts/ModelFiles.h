#pragma once

#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/rig/TestModel.h"
#include "game/script/mounts/MountStage.h"

namespace vorlane::test {

// A small rigged model served as files under chars/<name>/, with the rows that the project lists for
// it: the model file first (it carries the placement), its texture, and its motions.
struct ModelFiles {
  std::string folder;
  struct Motion {
    std::string file;  // motions/<file>.motion3.json
    std::string name;  // what the rows play it as
  };
  std::vector<Motion> motions;

  std::string ModelKey() const { return folder + "/tester.model3.json"; }
  std::string TextureKey() const { return folder + "/tex/skin.png"; }
  std::string MotionKey(const std::string& name) const { return folder + "/motions/" + name + ".motion3.json"; }
  std::vector<std::string> Keys() const {
    std::vector<std::string> keys{ModelKey(), TextureKey()};
    for (auto& m : motions) keys.push_back(MotionKey(m.file));
    return keys;
  }

  std::string ModelText() const {
    engine::Json model = rigtest::ModelJson();
    model["motions"] = engine::Json::object();
    for (auto& m : motions) model["motions"][m.file] = "motions/" + m.file + ".motion3.json";
    return model.dump();
  }

  void ServeOn(MountStage& stage, std::string modelText = {}) const {
    stage.Serve(ModelKey(), Bytes(modelText.empty() ? ModelText() : modelText));
    stage.Serve(TextureKey(), Png());  // a picture of its own: tests run side by side
    for (auto& m : motions) stage.Serve(MotionKey(m.file), Bytes(rigtest::kWaveMotion));
  }

  // The project's rows of the model; `first` is merged into row 0.
  engine::Json Rows(MountStage& stage, const engine::Json& first) const {
    engine::Json rows = engine::Json::array();
    rows.push_back({{"file_key", ModelKey()}, {"file_url", stage.Url(ModelKey())}});
    rows.push_back({{"file_key", TextureKey()}, {"file_url", stage.Url(TextureKey())}});
    for (auto& m : motions)
      rows.push_back(
          {{"file_key", MotionKey(m.file)}, {"file_url", stage.Url(MotionKey(m.file))}, {"motion_name", m.name}});
    for (auto& [key, value] : first.items()) rows[0][key] = value;
    return rows;
  }

  // The same files as a catalogue template under the key.
  void CatalogueOn(MountStage& stage, const std::string& key) const {
    std::vector<MountStage::Asset> assets;
    std::vector<std::string> deps;
    for (auto& file : Keys()) {
      if (file == ModelKey()) continue;
      assets.push_back({file, file, "bytes"});
      deps.push_back(file);
    }
    assets.push_back({key, ModelKey(), "model", deps});
    stage.Catalogue(assets);
  }
};

}  // namespace vorlane::test
