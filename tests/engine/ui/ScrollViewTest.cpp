/*
 * Checks how a scroll view turns drags, the wheel and direct calls into an offset, and how that
 * offset moves the content. In the vertical fixture the offset runs from 0 at the top to 2200 at
 * the bottom, while the normalized y runs the other way, from 1 to 0. After a release the view
 * goes on moving over later frames, so tests let time pass before they read where it rests.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/gfx/Graphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

namespace {

using engine::Node;
using engine::ui::ScrollView;
using vorlane::test::Ui;

// A row hanging from the top of the content, `top` units down.
Node& Row(Node& content, const char* name, float top) {
  // The y given is that of the lower edge. For top 1300 it is -1500, which puts the upper edge of
  // the 200 high row at -1300.
  Node& row = Ui::Box(content, name, {0, -top - 200, 600, 200});
  row.SetAnchors({0, 1}, {0, 1});
  return row;
}

// A viewport of 600 × 800 at (100, 400) and a content 3000 high hanging from its top, with a button
// in the first row.
struct List {
  // Members are initialised in this order: ui has to come before viewport, and viewport before
  // content and scroll.
  Ui ui;
  Node& viewport = Ui::Box(ui.root(), "viewport", {100, 400, 600, 800});
  Node& content = viewport.AddChild("content");
  engine::Ref<ScrollView> scroll = viewport.Add<ScrollView>();
  int clicks = 0;
  List() {
    viewport.Add<engine::gfx::RectMask>();
    // Anchored to both sides of the viewport's top edge, so a width delta of 0 means the
    // viewport's width.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 3000});
    Row(content, "row", 0).Add<engine::ui::Button>()->onClick.Add(engine::Callback::Free([this] { ++clicks; }));
    scroll->viewport = viewport;
    scroll->content = content;
    ui.frames.Step();
  }
};

TEST(ScrollView, ADragMovesTheContentAndCoastsAfterTheRelease) {
  List l;
  // 3000 of content less the 800 that the viewport shows.
  EXPECT_FLOAT_EQ(l.scroll->MaxOffset(), 2200);
  l.ui.Drag({400, 600}, {400, 900}, 0.1f);
  float released = l.scroll->offset();
  // The stretch up to the threshold is used to recognise the drag and does not scroll, so 300
  // units of finger travel give that much less.
  EXPECT_NEAR(released, 300 - engine::ui::EventSystem::kDragThreshold, 10) << "it follows from where the drag began";
  EXPECT_EQ(l.clicks, 0) << "a drag that starts on a row does not tap it";
  EXPECT_GT(l.scroll->velocity(), 500);
  l.ui.frames.Run(0.2);
  EXPECT_GT(l.scroll->offset(), released + 50) << "inertia carries it on";
  l.ui.frames.Run(5);
  float rest = l.scroll->offset();
  EXPECT_EQ(l.scroll->velocity(), 0);
  l.ui.frames.Run(1);
  EXPECT_EQ(l.scroll->offset(), rest) << "and it comes to rest";
  EXPECT_LE(rest, 2200);
}

TEST(ScrollView, PulledPastAnEndItStretchesLessAndSpringsBack) {
  List l;
  // With false as the last argument the finger stays down, which holds the content stretched until
  // the release is pushed below.
  l.ui.Drag({400, 1100}, {400, 700}, 0.2f, false);  // the finger goes down at the top: past the start
  float stretched = l.scroll->offset();
  EXPECT_LT(stretched, 0);
  EXPECT_GT(stretched, -400) << "the elastic end follows the finger only part of the way";
  l.ui.Push(engine::PointerEvent::Kind::Release, {400, 700});
  l.ui.frames.Run(1);
  EXPECT_EQ(l.scroll->offset(), 0);
  EXPECT_EQ(l.scroll->normalizedPosition().y, 1);
}

TEST(ScrollView, TheWheelScrollsWithinTheRangeAndATapStillTaps) {
  List l;
  l.ui.Wheel({400, 800}, -3);  // towards the player: further down the list
  EXPECT_FLOAT_EQ(l.scroll->offset(), 3 * ScrollView::kWheelStep);
  l.ui.Wheel({400, 800}, 10);
  // Ten steps back from three stop at 0 at once: unlike a drag, the wheel does not stretch past an
  // end.
  EXPECT_FLOAT_EQ(l.scroll->offset(), 0);
  l.ui.Wheel({400, 800}, -100);
  EXPECT_FLOAT_EQ(l.scroll->offset(), 2200);
  EXPECT_FLOAT_EQ(l.scroll->normalizedPosition().y, 0);
  // x 50 is left of the viewport, which starts at 100.
  l.ui.Wheel({50, 800}, 5);
  EXPECT_FLOAT_EQ(l.scroll->offset(), 2200) << "the wheel outside the list does not scroll it";

  // Back to the top, where the first row lies at y 1000 to 1200 and the tap at 1100 meets it.
  l.scroll->SetNormalizedPosition({0, 1});
  l.ui.Tap({400, 1100});
  EXPECT_EQ(l.clicks, 1);
  l.ui.Tap({400, 300});
  EXPECT_EQ(l.clicks, 1) << "content outside the viewport is clipped and not tappable";
}

TEST(ScrollView, ScrollToBringsAnItemToTheTop) {
  List l;
  // Less than the largest offset of 2200, so the row can get all the way to the top of the
  // viewport.
  Node& far = Row(l.content, "far", 1300);
  l.ui.frames.Step();
  l.scroll->ScrollTo(far);
  EXPECT_NEAR(l.scroll->offset(), 1300, 0.5);
  l.scroll->ScrollTo(l.content.Child(0), true);
  // With true the view gets there over several frames, so the offset is read only after a run.
  l.ui.frames.Run(1);
  EXPECT_NEAR(l.scroll->offset(), 0, 0.5);
}

}  // namespace

namespace {

TEST(ScrollView, AHorizontalListRunsFromTheLeft) {
  Ui ui;
  Node& viewport = Ui::Box(ui.root(), "strip", {0, 600, 900, 300});
  Node& content = viewport.AddChild("content");
  content.SetAnchors({0, 0}, {0, 1});
  content.SetPivot({0, 0.5f});
  // 2700 wide in a viewport of 900 leaves a range of 1800.
  content.SetSizeDelta({2700, 0});
  auto scroll = viewport.Add<ScrollView>();
  scroll->axis = ScrollView::Axis::Horizontal;
  scroll->viewport = viewport;
  scroll->content = content;
  ui.frames.Step();
  ui.Drag({700, 750}, {300, 750}, 0.3f);  // the finger goes left: further along
  ui.frames.Run(3);
  EXPECT_GT(scroll->offset(), 300);
  // A growing offset moves the content to the left, hence the minus sign.
  EXPECT_NEAR(content.rect().anchoredPosition.x, -scroll->offset(), 1e-3);
  EXPECT_NEAR(scroll->normalizedPosition().x, scroll->offset() / 1800, 1e-4);
  // Along x the normalized position grows with the offset, so 1 is the far end here.
  scroll->SetNormalizedPosition({1, 0});
  EXPECT_FLOAT_EQ(scroll->offset(), 1800);
}

}  // namespace
