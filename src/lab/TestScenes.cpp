// The test scenes' entries in the lab's table, and their registration with the runtime.
#include <array>

#include "engine/scene/Node.h"
#include "engine/scene/Runtime.h"
#include "lab/LabBuilders.h"
#include "lab/LabScenes.h"

namespace Vorlane::lab {
namespace {

// One row of the table; name is both the key the scene is registered under and the name the lab
// lists.
struct TestScene {
  const char* name;
  const char* summary;
  engine::Runtime::SceneBuilder build;
};

// The rows' order matters, because the functions at the end of this file pick them by position: a
// new row belongs at the end, with the array size raised in both places. The table is built on the
// first call.
const std::array<TestScene, 9>& Table() {
  static const std::array<TestScene, 9> table = {{
      {"AddressableManager", "the content catalogue: update, locations, instances, download size, clips",
       BuildAddressableManagerScene},
      {"AddressableModelTester", "the catalogue's models: show each in turn and play its clips",
       BuildAddressableModelTesterScene},
      {"ModelManager", "the catalogue's models beside a chart whose last point is marked", BuildModelManagerScene},
      {"ModelTester", "a model's clips added to a clip player and cross-faded in turn", BuildModelTesterScene},
      {"CentralTester", "the central configuration request: as this package, unknown, out of date",
       BuildCentralTesterScene},
      {"TestChartLoader", "a chart whose category is cleared inside a batch that never ends",
       BuildTestChartLoaderScene},
      {"litTester", "a JSON object built and written to the log", BuildLitTesterScene},
      {"TestRunner", "the catalogue start-up, a background atlas, right-to-left text and choice buttons",
       BuildTestRunnerScene},
      {"Sample", "the scene that key Z of the model scenes loads", BuildSampleScene},
  }};
  return table;
}

// Passes LoadTestScene the same name that RegisterTestScenes registers. The index is not checked,
// so it must be from 0 to 8.
LabScene Entry(int index) {
  const TestScene& scene = Table()[index];
  return {scene.name, scene.summary, LoadTestScene(scene.name)};
}

}  // namespace

// A name the runtime already has is skipped, so calling this again leaves the earlier registration
// in place.
void RegisterTestScenes(engine::Runtime& runtime) {
  for (const TestScene& scene : Table())
    if (!runtime.HasScene(scene.name)) runtime.RegisterScene(scene.name, scene.build);
}

// Each number is a row of Table(), counted from 0: Entry(5) is the sixth row, "TestChartLoader".
LabScene AddressableManagerScene() { return Entry(0); }
LabScene AddressableModelTesterScene() { return Entry(1); }
LabScene ModelManagerScene() { return Entry(2); }
LabScene ModelTesterScene() { return Entry(3); }
LabScene CentralTesterScene() { return Entry(4); }
LabScene TestChartLoaderScene() { return Entry(5); }
LabScene litTesterScene() { return Entry(6); }
LabScene TestRunnerScene() { return Entry(7); }
LabScene SampleScene() { return Entry(8); }

}  // namespace Vorlane::lab
