/*
 * Drives taps, drags, presses and keys through a test UI and checks which control hears them. A
 * small scene of two overlapping buttons counts clicks through callbacks, and the tests vary it by
 * laying a blocker over it, disabling a control or switching a node off. Tests that push pointer
 * events by hand step or run frames before they read the outcome. The last test listens to pointer
 * actions instead of controls.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/gfx/Graphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerAction.h"
#include "engine/ui/ScrollView.h"

namespace {

using engine::Node;
using engine::ui::Button;
using vorlane::test::Ui;

struct Counted {
  Node* node;
  int clicks = 0;
};

// Two overlapping buttons: "back" first, "front" drawn over its right half.
struct TwoButtons {
  // Declared before back and front: members are initialised in this order, and both boxes are
  // built from ui.root().
  Ui ui;
  Node& back = Ui::Box(ui.root(), "back", {100, 100, 400, 200});
  Node& front = Ui::Box(ui.root(), "front", {300, 100, 400, 200});
  int backClicks = 0, frontClicks = 0;
  TwoButtons() {
    // The callbacks capture this, so the object has to stay where it was built for as long as the
    // buttons can be clicked.
    back.Add<Button>()->onClick.Add(engine::Callback::Free([this] { ++backClicks; }));
    front.Add<Button>()->onClick.Add(engine::Callback::Free([this] { ++frontClicks; }));
    ui.frames.Step();
  }
};

TEST(EventRouting, ATapReachesOnlyTheFrontControl) {
  TwoButtons t;
  // back spans x 100 to 500 and front x 300 to 700, so x 400 lies in both and x 150 in back alone.
  t.ui.Tap({400, 200});  // where both lie
  EXPECT_EQ(t.frontClicks, 1);
  EXPECT_EQ(t.backClicks, 0);
  t.ui.Tap({150, 200});  // the back one alone
  EXPECT_EQ(t.backClicks, 1);
  t.ui.Tap({800, 1000});  // nothing there
  EXPECT_EQ(t.frontClicks + t.backClicks, 2);
}

TEST(EventRouting, ABlockerStopsTapsAndAGroupThatDoesNotBlockLetsThemThrough) {
  TwoButtons t;
  // Added to the root after both buttons, so it lies in front of them.
  Node& blocker = Ui::Box(t.ui.root(), "blocker", {0, 0, 900, 1600});
  t.ui.frames.Step();
  t.ui.Tap({150, 200});
  EXPECT_EQ(t.backClicks, 0) << "a full-screen graphic without a handler swallows the tap";

  blocker.Add<engine::gfx::CanvasGroup>()->blocksRaycasts = false;
  t.ui.Tap({150, 200});
  EXPECT_EQ(t.backClicks, 1);

  blocker.Get<engine::gfx::Image>()->SetRaycastTarget(false);
  // Blocking goes back on so that the tap below can get through only because of the raycast target
  // flag. Left off, the check would pass for the earlier reason.
  blocker.Get<engine::gfx::CanvasGroup>()->blocksRaycasts = true;
  t.ui.Tap({150, 200});
  EXPECT_EQ(t.backClicks, 2) << "a graphic that is not a raycast target is not hit";
}

TEST(EventRouting, ADragIsNotAClickButASmallWobbleIs) {
  TwoButtons t;
  // Taken from kDragThreshold, so this move stays below the limit if the constant changes. The 60
  // units of the next drag are fixed and have to stay above it.
  t.ui.Drag({150, 200}, {150, 200 + engine::ui::EventSystem::kDragThreshold * 0.5f});
  EXPECT_EQ(t.backClicks, 1);
  t.ui.Drag({150, 200}, {150, 260});
  EXPECT_EQ(t.backClicks, 1) << "moved past the threshold: a drag";
  // Pressed on one control and released on another: no click for either.
  t.ui.Push(engine::PointerEvent::Kind::Press, {150, 200});
  // The press gets a frame of its own before the release arrives over front. The sum checked below
  // is still the one click from the small wobble.
  t.ui.frames.Step();
  t.ui.Push(engine::PointerEvent::Kind::Release, {650, 200});
  t.ui.frames.Step();
  EXPECT_EQ(t.backClicks + t.frontClicks, 1);
}

TEST(EventRouting, DisabledControlsDoNothingAndDoNotPassTheTapOn) {
  TwoButtons t;
  auto front = t.front.Get<Button>();
  front->SetInteractable(false);
  t.ui.Tap({400, 200});
  EXPECT_EQ(t.frontClicks + t.backClicks, 0);

  // The button's own flag is restored first, so only the group can be what disables it in the next
  // tap.
  front->SetInteractable(true);
  t.front.Add<engine::gfx::CanvasGroup>()->interactable = false;
  t.ui.Tap({400, 200});
  EXPECT_EQ(t.frontClicks, 0) << "a group that is not interactable disables the controls under it";

  t.front.SetActive(false);
  t.ui.Tap({400, 200});
  EXPECT_EQ(t.backClicks, 1) << "an inactive control is not there at all";
}

TEST(EventRouting, APressShowsOnTheControlAndGoesAwayOnRelease) {
  TwoButtons t;
  auto button = t.back.Get<Button>();
  auto image = t.back.Get<engine::gfx::Image>();
  button->targetGraphic = image;
  t.ui.Push(engine::PointerEvent::Kind::Press, {150, 200});
  t.ui.frames.Run(0.2);
  EXPECT_TRUE(button->pressed());
  EXPECT_LT(image->color().r, 0.9f);
  EXPECT_LT(t.back.localScale().x, 1.0f);
  t.ui.Push(engine::PointerEvent::Kind::Release, {150, 200});
  // This run has to be long enough for colour and scale to get all the way back, since they are
  // compared with 1 and not with a range.
  t.ui.frames.Run(0.2);
  EXPECT_FLOAT_EQ(image->color().r, 1.0f);
  EXPECT_FLOAT_EQ(t.back.localScale().x, 1.0f);
}

TEST(EventRouting, ABackKeyGoesToTheFrontMostHandlerThatTakesIt) {
  struct Taker : engine::Component, engine::ui::BackHandler {
    bool takes = true;
    int heard = 0;
    bool OnBack() override {
      // Counts the calls it declines too, so a test can tell a handler that refused from one that
      // was not asked.
      ++heard;
      return takes;
    }
  };
  Ui ui;
  auto behind = Ui::Box(ui.root(), "behind", {0, 0, 100, 100}).Add<Taker>();
  auto front = Ui::Box(ui.root(), "front", {0, 0, 100, 100}).Add<Taker>();
  ui.frames.Step();
  ui.Key("Escape");
  EXPECT_EQ(front->heard, 1);
  EXPECT_EQ(behind->heard, 0);
  front->takes = false;
  // front is asked first again and returns false, so the same key goes on to behind: the counts
  // become 2 and 1.
  ui.Key("Escape");
  EXPECT_EQ(front->heard, 2);
  EXPECT_EQ(behind->heard, 1);
}

TEST(EventRouting, WouldReachTellsWhetherATapAtAPointGetsToTheControl) {
  TwoButtons t;
  auto back = t.back.Get<Button>();
  // WouldReach takes window pixels, hence the conversion from canvas units.
  EXPECT_TRUE(t.ui.events.WouldReach(*back, t.ui.Pixels({150, 200})));
  EXPECT_FALSE(t.ui.events.WouldReach(*back, t.ui.Pixels({400, 200}))) << "covered by the front button";
}

}  // namespace

namespace {

TEST(PointerAction, HearsPressesAndMovesAnywhereWithTheirPhases) {
  Ui ui;
  Ui::Box(ui.root(), "blocker", {0, 0, 900, 1600});
  // This node has no graphic and stands outside ui.root(), so nothing about it could be hit by a
  // pointer.
  Node& scene = ui.frames.root().AddChild("touchEffect");
  auto position = scene.Add<engine::ui::PointerAction>(engine::ui::PointerAction::Binding::Position);
  auto press = scene.Add<engine::ui::PointerAction>(engine::ui::PointerAction::Binding::Press);
  std::vector<std::string> heard;
  glm::vec2 last{0, 0};
  position->performed.Add(engine::Action<const engine::ui::ActionContext&>::Free([&](auto& c) { last = c.value; }));
  for (auto* event : {&press->started, &press->performed, &press->canceled})
    event->Add(engine::Action<const engine::ui::ActionContext&>::Free([&](const engine::ui::ActionContext& c) {
      heard.push_back(c.started() ? "started" : c.performed() ? "performed" : "canceled");
    }));
  ui.frames.Step();
  ui.Drag({100, 100}, {400, 500}, 0.1f);
  // One entry for each phase over the whole drag: the moves in between add none to the press
  // binding.
  EXPECT_EQ(heard, (std::vector<std::string>{"started", "performed", "canceled"}));
  EXPECT_EQ(last, ui.Pixels({400, 500})) << "in window pixels, under a blocker too";
}

}  // namespace
