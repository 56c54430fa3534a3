// The central configuration request three ways, and what the last answer kept.
#include <fmt/format.h>

#include "lab/CentralTester.h"
#include "lab/LabBuilders.h"
#include "lab/LabFrame.h"

namespace Vorlane::lab {
namespace {

// In canvas units; StageCard takes the text's margins off this size.
constexpr glm::vec2 kCardSize{780, 380};

// The tester's three fields, as the last successful answer left them.
class CentralCard : public engine::Component {
 public:
  // The builder sets both references after adding the component; until then LateUpdate does
  // nothing.
  Ref<CentralTester> tester;
  Ref<engine::text::Label> label;

 protected:
  void LateUpdate() override {
    if (!tester || !label) return;
    // An empty field shows a dash, so its heading always has a line below it. Before the first
    // successful answer all three are dashes.
    auto field = [](const std::string& value) { return value.empty() ? std::string("—") : value; };
    std::string text =
        fmt::format("<b>currentAppStatus</b>\n{}\n\n<b>currentServerURL</b>\n{}\n\n<b>currentInstallURL</b>\n{}",
                    field(tester->currentAppStatus), field(tester->currentServerURL), field(tester->currentInstallURL));
    // The text is composed on each pass, but the label is given it only when it differs from what
    // it shows.
    if (text != label->text()) label->SetText(text);
  }
};

}  // namespace

void BuildCentralTesterScene(engine::Node& root) {
  LabFrame frame = BuildLabFrame(root, {.title = "CentralTester", .buttonRows = 2});
  auto tester = root.AddChild("CentralTester").Add<CentralTester>();

  auto words = StageCard(frame, "answer", kCardSize, 30);
  words->node().SetName("fields");
  // StageCard returns the label, not the card. The label's parent is the card, and the component
  // is added there.
  auto view = words->node().parent()->Add<CentralCard>();
  view->tester = tester;
  view->label = words;

  LabButton(frame, "OnClickInit", "As this package", engine::Bind(tester, &CentralTester::OnClickInit));
  LabButton(frame, "OnClickInvalidClientInit", "Unknown package",
            engine::Bind(tester, &CentralTester::OnClickInvalidClientInit));
  // The words are made from the constant the request uses, so they read "Version 0.3.3" and follow
  // it when it changes.
  LabButton(frame, "OnClickInvalidVersionInit", fmt::format("Version {}", CentralTester::kOldVersion),
            engine::Bind(tester, &CentralTester::OnClickInvalidVersionInit));
}

}  // namespace Vorlane::lab
