#pragma once

namespace engine {
class Node;
}

// The builders of the test scenes, one file each: the scene's objects, its component with the fields
// the scene sets, its buttons and the keys it lists.
namespace Vorlane::lab {

void BuildAddressableManagerScene(engine::Node& root);
void BuildAddressableModelTesterScene(engine::Node& root);
void BuildModelManagerScene(engine::Node& root);
void BuildModelTesterScene(engine::Node& root);
void BuildCentralTesterScene(engine::Node& root);
void BuildTestChartLoaderScene(engine::Node& root);
void BuildLitTesterScene(engine::Node& root);
void BuildTestRunnerScene(engine::Node& root);
void BuildSampleScene(engine::Node& root);

}  // namespace Vorlane::lab
