#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Runtime;
}

namespace Vorlane {
class App;
}

// The developer scenes of vorlane-lab. Each is an entry of one table: the name the command line takes,
// one line for the list, and what starts it once the game is assembled. The game never reaches them.
namespace Vorlane::lab {

struct LabScene {
  std::string name;     // as the command line takes it; matched without regard to case
  std::string summary;  // one line for the list
  // Runs once the app is assembled, before its first frame. The app has asked for the title scene; a
  // scene that loads another one replaces it.
  std::function<void(App& app)> start;
};

// Every scene, in the order the list shows them.
const std::vector<LabScene>& LabScenes();
// The scene of that name, or null.
const LabScene* FindLabScene(std::string_view name);

// --- one registration function per scene, each defined beside its scene; the table lists them

LabScene AddressableManagerScene();
LabScene AddressableModelTesterScene();
LabScene ModelManagerScene();
LabScene ModelTesterScene();
LabScene CentralTesterScene();
LabScene TestChartLoaderScene();
LabScene litTesterScene();
LabScene TestRunnerScene();
// The scene that key Z of the model scenes loads.
LabScene SampleScene();
// The game itself, with the developer lists (EpisodesScene.cpp).
LabScene EpisodesScene();

// The test scenes are scenes of the runtime, under the names of their components; any of them may load
// another ("Sample"), so starting one registers them all. Registering twice changes nothing.
void RegisterTestScenes(engine::Runtime& runtime);
// A start that registers the test scenes and loads the one of that name.
std::function<void(App& app)> LoadTestScene(std::string name);

}  // namespace Vorlane::lab
