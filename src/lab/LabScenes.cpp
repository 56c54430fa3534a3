/*
 * Holds the table of developer scenes, looks one up by name, and makes start functions that
 * register the test scenes with the app's runtime before loading one of them.
 */
#include "lab/LabScenes.h"

#include <algorithm>
#include <cctype>

#include "app/App.h"
#include "engine/scene/Runtime.h"

namespace Vorlane::lab {
namespace {

bool SameName(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    // tolower needs a value in unsigned char's range, and a plain char may be negative.
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

// Built on the first call and kept, so pointers from FindLabScene stay valid.
const std::vector<LabScene>& LabScenes() {
  // A new scene is one line here.
  static const std::vector<LabScene> scenes = {
      AddressableManagerScene(),
      AddressableModelTesterScene(),
      ModelManagerScene(),
      ModelTesterScene(),
      CentralTesterScene(),
      TestChartLoaderScene(),
      litTesterScene(),
      TestRunnerScene(),
      SampleScene(),
  };
  return scenes;
}

const LabScene* FindLabScene(std::string_view name) {
  for (auto& scene : LabScenes())
    if (SameName(scene.name, name)) return &scene;
  return nullptr;
}

std::function<void(App& app)> LoadTestScene(std::string name) {
  return [name = std::move(name)](App& app) {
    RegisterTestScenes(app.runtime());
    app.runtime().LoadScene(name);
  };
}

}  // namespace Vorlane::lab
