#include <map>
#include <string>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Events.h"
#include "engine/ui/Inspect.h"

namespace {

using engine::Node;
using vorlane::test::Ui;

// A surface that takes every tap on it, as a story view does.
class TapSurface : public engine::Component, public engine::ui::ClickHandler {
 public:
  void OnPointerClick(engine::ui::PointerEventData&) override {}
};

void Text(Node& parent, const char* name, engine::Rect r, std::string text) {
  Ui::Box(parent, name, r).Add<engine::text::Label>()->SetText(std::move(text));
}

// What a player sees of a call on a story view: the surface, which borrows its first label as its text,
// every label inside it, and a button inside it with its own label as its text.
TEST(Inspect, TellsTheLabelsInsideASurfaceThatTakesTaps) {
  Ui ui;
  Node& view = Ui::Box(ui.root(), "ViewGame", {0, 0, 900, 1600});
  view.Add<TapSurface>();
  Text(view, "calledName", {100, 1000, 700, 80}, "Pelo");
  Text(view, "callTime", {300, 900, 300, 60}, "0:12");
  Node& button = Ui::Box(view, "AnswerPhoneButton", {350, 200, 200, 200});
  button.Add<engine::ui::Button>();
  Text(button, "label", {0, 0, 200, 200}, "Answer");
  ui.frames.Step();

  std::map<std::string, std::string> seen;
  for (auto& node : engine::ui::SeenNodes(ui.events)) seen[node.name] = node.text;
  EXPECT_EQ(seen,
            (std::map<std::string, std::string>{
                {"ViewGame", "Pelo"}, {"calledName", "Pelo"}, {"callTime", "0:12"}, {"AnswerPhoneButton", "Answer"}}));
}

}  // namespace
