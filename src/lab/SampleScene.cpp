// "Sample": where key Z of the model scenes leads. The catalogue's model stands on the stage; the way
// back returns to the scene that came before.
#include "engine/scene/Runtime.h"
#include "lab/LabBuilders.h"
#include "lab/LabFrame.h"
#include "lab/ModelShelf.h"

namespace Vorlane::lab {
namespace {

constexpr float kShelfScale = 0.46f;  // a model of 16 units stands most of the stage
constexpr float kShelfY = 0.45f;      // clear of the caption

}  // namespace

void BuildSampleScene(engine::Node& root) {
  LabFrame frame = BuildLabFrame(root, {.title = "Sample", .buttonRows = 0});
  const std::string& previous = PreviousTestScene();
  if (!previous.empty() && previous != "Sample")
    frame.back->action = engine::Callback(*frame.back, [previous] { engine::Runtime::Current().LoadScene(previous); });

  auto shelf = AddModelShelf(*frame.world, kShelfScale, kShelfY);
  shelf->onLoaded = engine::Action<std::vector<Ref<Node>>>(*shelf, [](std::vector<Ref<Node>> list) {
    if (!list.empty() && list.front()) list.front()->SetActive(true);
  });

  auto caption = StageCaption(frame);
  caption->SetText(previous.empty() || previous == "Sample" ? "The sample scene"
                                                            : "The sample scene  ·  back returns to " + previous);
}

}  // namespace Vorlane::lab
