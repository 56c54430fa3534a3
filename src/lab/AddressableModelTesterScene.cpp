// The catalogue's models one at a time, on keys.
#include "lab/AddressableModelTester.h"
#include "lab/LabBuilders.h"
#include "lab/LabFrame.h"
#include "lab/ShowcaseCaption.h"

namespace Vorlane::lab {
namespace {

// A model shown at fifteen times its size stands the stage's height at this scale.
constexpr float kShelfScale = 1.0f / 32;
constexpr float kShelfY = 0.55f;  // clear of the caption

}  // namespace

void BuildAddressableModelTesterScene(engine::Node& root) {
  LabFrame frame = BuildLabFrame(root, {.title = "AddressableModelTester",
                                        .keys = {{"A", "play a clip"}, {"S", "next model"}, {"Z", "load Sample"}},
                                        .buttonRows = 0});
  auto tester = root.AddChild("AddressableModelTester").Add<AddressableModelTester>();
  auto shelf = AddModelShelf(*frame.world, kShelfScale, kShelfY);
  shelf->onLoaded = engine::Action<std::vector<Ref<Node>>>(
      tester, [tester = tester.Get()](std::vector<Ref<Node>> list) { tester->ListModels = std::move(list); });

  auto caption = frame.stage->Add<ShowcaseCaption>();
  caption->showcase = tester;
  caption->label = StageCaption(frame);
}

}  // namespace Vorlane::lab
