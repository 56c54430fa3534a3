/*
 * Drives animated views inside the fixture's canvas and checks exactly which events they fire and
 * in what order. The helper builds a view that starts inactive and binds its start, shown and
 * hidden events to one log, so the order across two views can be read too. The view tests call
 * Show and Hide directly and let frames run between the checks, while the flow test sends signals
 * and leaves a table to find the views by name.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/gfx/Graphic.h"
#include "engine/ui/Flow.h"
#include "engine/ui/View.h"

namespace {

using engine::Node;
using engine::Ref;
using engine::ui::View;
using engine::ui::ViewAnimation;
using vorlane::test::Ui;

// A view whose three events write into the log, as the game's views bind them.
Ref<View> MakeView(Node& parent, const std::string& name, std::vector<std::string>& log) {
  Node& node = parent.AddChild(name);
  node.Stretch();
  node.SetActive(false);
  auto view = node.Add<View>();
  // The name is copied because the callbacks outlive this call. The log is held by reference, so
  // it must stay alive as long as the events can fire.
  view->startShow.Add(engine::Callback::Free([&log, name] { log.push_back(name + ".start"); }));
  view->shown.Add(engine::Callback::Free([&log, name] { log.push_back(name + ".shown"); }));
  view->hidden.Add(engine::Callback::Free([&log, name] { log.push_back(name + ".hidden"); }));
  return view;
}

TEST(View, ShowAndHideFireTheirEventsInOrderAsTheAnimationRuns) {
  Ui ui;
  std::vector<std::string> log;
  auto view = MakeView(ui.root(), "ViewLobby", log);
  view->showSeconds = 0.3f;
  view->Show();
  EXPECT_TRUE(view->node().activeSelf());
  // The start event fires inside Show() itself, as no frame has run yet.
  EXPECT_EQ(log, (std::vector<std::string>{"ViewLobby.start"}));
  ui.frames.Run(0.1);
  auto group = view->Get<engine::gfx::CanvasGroup>();
  EXPECT_GT(group->alpha(), 0.0f);
  EXPECT_LT(group->alpha(), 1.0f);
  ui.frames.Run(0.3);
  EXPECT_EQ(log.back(), "ViewLobby.shown");
  EXPECT_EQ(group->alpha(), 1.0f);
  view->Show();  // already shown: nothing again
  view->Hide();
  // Hide() logs nothing at once: the two entries are still start and shown, and hidden follows
  // when the animation has ended.
  EXPECT_EQ(log.size(), 2u);
  ui.frames.Run(0.5);
  EXPECT_EQ(log, (std::vector<std::string>{"ViewLobby.start", "ViewLobby.shown", "ViewLobby.hidden"}));
  EXPECT_FALSE(view->node().activeSelf());
  EXPECT_TRUE(View::Visible().empty());
}

TEST(View, ASlideStartsOffItsRestAndEndsOnIt) {
  Ui ui;
  std::vector<std::string> log;
  auto view = MakeView(ui.root(), "ViewShop", log);
  view->showAnimation = ViewAnimation::SlideFromRight;
  view->Show();
  // The canvas is 900 units wide, so the slide begins one full width to the right of its rest at
  // 0.
  EXPECT_NEAR(view->node().rect().anchoredPosition.x, 900, 1);
  ui.frames.Run(0.5);
  EXPECT_NEAR(view->node().rect().anchoredPosition.x, 0, 1e-3);
  view->Show(true);
  view->Hide(true);
  // No frame has run since Hide(true), so the hidden event must have fired within that call.
  EXPECT_EQ(log.back(), "ViewShop.hidden");
}

TEST(View, AHideMidwayThroughTheShowTurnsItAround) {
  Ui ui;
  std::vector<std::string> log;
  auto view = MakeView(ui.root(), "ViewGallery", log);
  view->Show();
  ui.frames.Run(0.1);
  view->Hide();
  ui.frames.Run(0.5);
  // The show never reached its end, so there is no shown entry between the two.
  EXPECT_EQ(log, (std::vector<std::string>{"ViewGallery.start", "ViewGallery.hidden"}));
}

TEST(Flow, ATableShowsAndHidesViewsOnSignals) {
  Ui ui;
  std::vector<std::string> log;
  auto lobby = MakeView(ui.root(), "ViewLobby", log);
  auto shop = MakeView(ui.root(), "ViewShop", log);
  auto flow = ui.root().AddChild("Flow").Add<engine::ui::Flow>();
  std::string seen;
  flow->steps = {
      {.category = "OSTRA", .name = "moveMain", .show = {"ViewLobby"}},
      {.category = "Common",
       .name = "Shop",
       .show = {"ViewShop"},
       .hide = {"ViewLobby"},
       .then = engine::Action<const engine::ui::Signal&>::Free([&](auto& s) { seen = s.name; })},
      {.category = "Common", .name = "LobbyBegin", .show = {"ViewLobby"}, .hide = {"ViewShop"}, .message = "only"},
  };
  ui.frames.Step();
  engine::ui::Signals::Send("OSTRA", "moveMain", "open!");
  ui.frames.Run(0.5);
  EXPECT_TRUE(lobby->IsVisible());
  engine::ui::Signals::Send("Common", "Shop");
  ui.frames.Run(0.5);
  EXPECT_FALSE(lobby->IsVisible());
  EXPECT_TRUE(shop->IsVisible());
  EXPECT_EQ(seen, "Shop");
  // The first line names no message and accepted "open!"; this line asks for "only", so a
  // different message leaves both views and the log as they were.
  engine::ui::Signals::Send("Common", "LobbyBegin", "another message");
  ui.frames.Run(0.5);
  EXPECT_TRUE(shop->IsVisible()) << "the line asks for its own message";

  // The shop's start comes before the lobby's hidden because a start fires at once, while a hidden
  // waits for its animation.
  std::vector<std::string> expected{"ViewLobby.start", "ViewLobby.shown", "ViewShop.start", "ViewLobby.hidden",
                                    "ViewShop.shown"};
  EXPECT_EQ(log, expected);
  ASSERT_EQ(View::Visible().size(), 1u);
  EXPECT_EQ(View::Visible()[0]->ViewName(), "ViewShop");
}

}  // namespace
