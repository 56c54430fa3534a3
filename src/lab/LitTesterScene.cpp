// The JSON writer's scene: the object that litTester logs on start, shown again laid out.
#include "engine/core/Json.h"
#include "lab/LabBuilders.h"
#include "lab/LabFrame.h"
#include "lab/litTester.h"

namespace Vorlane::lab {
namespace {

constexpr glm::vec2 kCardSize{800, 820};

// Shows the last line of the log that is a JSON object with a "list", one entry a line.
class JsonEcho : public engine::Component {
 public:
  Ref<LabLog> log;
  Ref<engine::text::Label> label;

 protected:
  void LateUpdate() override {
    if (!log || !label) return;
    auto lines = log->lines();
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
      if (!it->starts_with("{\"list\"")) continue;
      if (*it == shown_) return;
      shown_ = *it;
      auto json = engine::ParseJson(*it);
      if (!json || !json->contains("list")) return;
      std::string text = "{\"list\": [\n";
      const auto& list = (*json)["list"];
      for (size_t i = 0; i < list.size(); ++i)
        text += "  " + engine::DumpJson(list[i]) + (i + 1 < list.size() ? ",\n" : "\n");
      text += "]}";
      label->SetText(text);
      return;
    }
  }

 private:
  std::string shown_;
};

}  // namespace

void BuildLitTesterScene(engine::Node& root) {
  LabFrame frame = BuildLabFrame(root, {.title = "litTester", .buttonRows = 0});
  root.AddChild("litTester").Add<litTester>();

  auto words = StageCard(frame, "json", kCardSize, 28);
  words->SetFont("Noto Sans Mono");
  words->SetRichText(false);
  words->SetWrap(false);
  words->SetAlignment(engine::text::HAlign::Left, engine::text::VAlign::Middle);
  auto echo = words->node().Add<JsonEcho>();
  echo->log = frame.log;
  echo->label = words;
}

}  // namespace Vorlane::lab
