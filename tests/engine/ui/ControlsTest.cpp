/*
 * Puts controls on a simulated screen, sends them taps, drags and keys, and checks both their
 * state and what their listeners hear. The Ui fixture supplies the root, the input and the frames;
 * a control is stepped once before input reaches it. Listeners append to local lists, which is how
 * the tests tell a change reported to them from one made quietly by code.
 */
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Carousel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/View.h"

namespace {

using engine::Node;
using engine::ui::Toggle;
using vorlane::test::Ui;

TEST(Toggle, TapsFlipItAGroupKeepsOneOnAndCodeMaySetItQuietly) {
  Ui ui;
  auto group = ui.root().AddChild("tabs").Add<engine::ui::ToggleGroup>();
  std::vector<std::pair<int, bool>> events;
  std::vector<engine::Ref<Toggle>> tabs;
  for (int i = 0; i < 3; ++i) {
    auto toggle = Ui::Box(ui.root(), "tab", {100.0f + 200 * i, 100, 180, 100}).Add<Toggle>();
    toggle->SetGroup(group.Get());
    // i is captured by value, as the loop variable is gone by the time a tap arrives.
    toggle->onValueChanged.Add(engine::Action<bool>::Free([&events, i](bool on) { events.push_back({i, on}); }));
    tabs.push_back(toggle);
  }
  // The second argument keeps this start state out of events, which should hold only what the taps
  // cause.
  tabs[0]->SetIsOn(true, false);
  ui.frames.Step();
  ui.Tap({350, 150});
  EXPECT_TRUE(tabs[1]->isOn());
  EXPECT_FALSE(tabs[0]->isOn());
  // Turning on one tab reports two changes, the old one going off first.
  EXPECT_EQ(events, (std::vector<std::pair<int, bool>>{{0, false}, {1, true}}));
  ui.Tap({350, 150});
  EXPECT_TRUE(tabs[1]->isOn()) << "the one that is on stays on: a group keeps one";
  tabs[2]->SetIsOn(true, false);
  EXPECT_EQ(group->ActiveToggle(), tabs[2].Get());
  EXPECT_EQ(events.size(), 2u) << "set quietly by code";

  auto free = Ui::Box(ui.root(), "alone", {100, 500, 180, 100}).Add<Toggle>();
  ui.frames.Step();
  ui.Tap({150, 550});
  ui.Tap({150, 550});
  EXPECT_FALSE(free->isOn()) << "alone, a toggle flips both ways";
}

TEST(Slider, FollowsThePointerAcrossItsRectangle) {
  Ui ui;
  auto slider = Ui::Box(ui.root(), "volume", {100, 100, 600, 96}).Add<engine::ui::Slider>();
  slider->minValue = 0;
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  std::vector<float> heard;
  slider->onValueChanged.Add(engine::Action<float>::Free([&](float v) { heard.push_back(v); }));
  ui.frames.Step();
  // Half way along the 100..700 rectangle: (400 - 100) / 600 * 10 = 5.
  ui.Tap({400, 150});
  EXPECT_EQ(slider->value(), 5);
  ui.Drag({400, 150}, {1000, 150});
  EXPECT_EQ(slider->value(), 10) << "past the end: the end";
  // Quiet, so the last value heard is still the 10 of the drag.
  slider->SetValue(3, false);
  EXPECT_EQ(heard.front(), 5);
  EXPECT_EQ(heard.back(), 10);

  slider->reverse = true;  // grows from the right
  // A quarter from the left counts as 0.75 from the right; that is 7.5, which whole numbers round
  // to 8.
  ui.Tap({250, 150});
  EXPECT_EQ(slider->value(), 8) << "a quarter from the left is three quarters from the right";
}

TEST(Carousel, ASwipeTurnsOnePageAndSnaps) {
  Ui ui;
  Node& node = Ui::Box(ui.root(), "banners", {0, 400, 900, 500});
  Node& pages = node.AddChild("pages");
  for (int i = 0; i < 3; ++i) pages.AddChild("page").SetSizeDelta({10, 10});
  auto carousel = node.Add<engine::ui::Carousel>();
  carousel->content = pages;
  std::vector<int> turned;
  carousel->onPageChanged.Add(engine::Action<int>::Free([&](int p) { turned.push_back(p); }));
  ui.frames.Step();
  carousel->Refresh();
  ui.Drag({700, 650}, {550, 650}, 0.1f);  // a quick short swipe to the left
  ui.frames.Run(0.5);
  EXPECT_EQ(carousel->page(), 1);
  // One page is the 900-unit width of the carousel, whatever size the page nodes were given.
  EXPECT_NEAR(pages.rect().anchoredPosition.x, -900, 0.5);
  // 50 units in a second, against 150 in a tenth for the swipe that turned the page.
  ui.Drag({300, 650}, {250, 650}, 1.0f);  // slow and short: back where it was
  ui.frames.Run(0.5);
  EXPECT_EQ(carousel->page(), 1);
  // Clamped to the last page, 2. Unlike on the toggle and the slider, false doesn't silence the
  // listener here: turned receives the 2.
  carousel->SetPage(5, false);
  EXPECT_EQ(carousel->page(), 2);
  EXPECT_EQ(turned, (std::vector<int>{1, 2}));
}

TEST(View, TakesTheBackKeyOnlyWhenItHasSomethingToDo) {
  Ui ui;
  Node& node = Ui::Box(ui.root(), "ViewShop", {0, 0, 900, 1600});
  node.SetActive(false);
  auto view = node.Add<engine::ui::View>();
  view->Show(true);
  ui.frames.Step();
  int backs = 0;
  // Nothing listens to back yet. This press must not be held for the listener added next, so the
  // count ends at 1 and not 2.
  ui.Key("Escape");
  view->back.Add(engine::Callback::Free([&] { ++backs; }));
  ui.Key("Escape");
  EXPECT_EQ(backs, 1);
}

}  // namespace
