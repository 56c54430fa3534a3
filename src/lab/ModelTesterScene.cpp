// A model of the catalogue with a clip player: its clips added by Z and cross-faded by G.
#include <fmt/format.h>

#include "engine/rig/ClipPlayer.h"
#include "engine/rig/ModelClips.h"
#include "lab/LabBuilders.h"
#include "lab/LabFrame.h"
#include "lab/ModelShelf.h"
#include "lab/ModelTester.h"

namespace Vorlane::lab {
namespace {

constexpr float kShelfScale = 0.46f;  // a model of 16 units stands most of the stage
constexpr float kShelfY = 0.45f;      // clear of the caption

// What the clip player holds and plays, under the model.
class ClipCaption : public engine::Component {
 public:
  Ref<ModelTester> tester;
  Ref<engine::text::Label> label;

 protected:
  void LateUpdate() override {
    if (!tester || !label) return;
    std::string text;
    if (!tester->singleAnimation)
      text = "Loading the catalogue's model…";
    else if (tester->singleAnimation->ClipCount() == 0)
      text = fmt::format("{} clip(s) in the list, none on the clip player: Z adds them", tester->ListTuvoClip.size());
    else
      text = fmt::format(
          "{} clip(s) on the clip player  ·  playing <b>{}</b>", tester->singleAnimation->ClipCount(),
          tester->singleAnimation->CurrentName().empty() ? "nothing" : tester->singleAnimation->CurrentName());
    if (text != label->text()) label->SetText(text);
  }
};

}  // namespace

void BuildModelTesterScene(engine::Node& root) {
  LabFrame frame = BuildLabFrame(
      root,
      {.title = "ModelTester", .keys = {{"Z", "add the clips"}, {"G", "cross-fade to the next"}}, .buttonRows = 0});
  auto tester = root.AddChild("ModelTester").Add<ModelTester>();
  auto shelf = AddModelShelf(*frame.world, kShelfScale, kShelfY);
  shelf->onLoaded =
      engine::Action<std::vector<Ref<Node>>>(tester, [tester = tester.Get()](std::vector<Ref<Node>> list) {
        if (list.empty() || !list.front()) return;
        Node& model = *list.front();
        model.SetActive(true);
        tester->animator = model.Get<engine::rig::ModelClips>();
        if (tester->animator) tester->ListTuvoClip = tester->animator->ListClips;
        tester->singleAnimation = model.Add<engine::rig::ClipPlayer>();
      });

  auto caption = frame.stage->Add<ClipCaption>();
  caption->tester = tester;
  caption->label = StageCaption(frame);
}

}  // namespace Vorlane::lab
