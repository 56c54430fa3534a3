/*
 * Checks the sizes and places that horizontal, vertical and grid layout groups and a content size
 * fitter give to child nodes. Helpers build a group of known size and children whose LayoutElement
 * carries the wished sizes, and LayoutEngine::Rebuild then lays the group out without a frame.
 * Results are read back from local matrices and rectangles. As y grows upwards, vertical checks
 * compare a child's top edge with the group's height less the distance from the top.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Layout.h"

namespace {

using engine::Node;
using engine::ui::Alignment;
using engine::ui::LayoutElement;
using engine::ui::LayoutEngine;
using vorlane::test::Ui;

Node& Group(Ui& ui, glm::vec2 size) {
  Node& node = ui.root().AddChild("group");
  // With both anchors at one point the parent adds nothing, so the size delta set below is the
  // size itself.
  node.SetAnchors({0, 0}, {0, 0});
  node.SetPivot({0, 0});
  node.SetSizeDelta(size);
  return node;
}

Node& Child(Node& parent, float minW, float prefW, float flexW, float prefH = 50) {
  Node& node = parent.AddChild("child");
  // A start size that no test expects, so an axis the group failed to set shows up in the checks.
  node.SetSizeDelta({10, 10});
  auto e = node.Add<LayoutElement>();
  e->minWidth = minW;
  e->preferredWidth = prefW;
  e->flexibleWidth = flexW;
  e->preferredHeight = prefH;
  return node;
}

// x from the group's left edge, and width, of a child.
glm::vec2 Span(Node& child) {
  engine::Rect r = child.LocalRect();
  // The rectangle is relative to the pivot, so its x has to be added to the node's translation.
  // With the pivot in the middle of a node 200 wide, r.x is -100.
  float left = child.LocalMatrix()[3].x + r.x;
  return {left, r.width};
}

TEST(Layout, AHorizontalGroupSharesOutRoomByPreferenceAndFlexibility) {
  struct Case {
    float width;
    std::vector<glm::vec2> spans;
  };
  // Children: (min 50, preferred 100), (min 50, preferred 200, flexible 1); padding 10 each side, spacing 20.
  for (auto [width, spans] : {Case{340, {{10, 100}, {130, 200}}},          // just enough
                              Case{550, {{10, 100}, {130, 410}}},          // the flexible one takes the rest
                              Case{250, {{10, 77.5f}, {107.5f, 132.5f}}},  // 55% of the way from min to preferred
                              Case{100, {{10, 50}, {80, 50}}}}) {          // below the minimums
    // Room is the width less 20 padding and 20 spacing. At 250 that is 210: the minimums take 100
    // of it, and the other 110 of the 200 between minimums and preferences gives 0.55. So a gets
    // 50 + 0.55 × 50 = 77.5, b gets 50 + 0.55 × 150 = 132.5 and starts at 10 + 77.5 + 20. At 100
    // the room is 60, both keep 50, and b runs past the group's edge.
    Ui ui;
    Node& group = Group(ui, {width, 100});
    auto layout = group.Add<engine::ui::HorizontalLayoutGroup>();
    layout->padding = {10, 10, 5, 5};
    layout->spacing = 20;
    Node& a = Child(group, 50, 100, 0);
    Node& b = Child(group, 50, 200, 1);
    LayoutEngine::Rebuild(group);
    EXPECT_EQ(Span(a), spans[0]) << width;
    EXPECT_EQ(Span(b), spans[1]) << width;
    EXPECT_FLOAT_EQ(a.Size().y, 50) << "cross axis: its preferred height";
  }
}

TEST(Layout, AVerticalGroupRunsTopDownAlignsAndReportsItsSize) {
  Ui ui;
  Node& group = Group(ui, {400, 600});
  auto layout = group.Add<engine::ui::VerticalLayoutGroup>();
  // The third number is the top padding and the fourth the bottom one.
  layout->padding = {0, 0, 30, 10};
  layout->spacing = 10;
  layout->childAlignment = Alignment::UpperCenter;
  layout->controlChildWidth = false;
  Node& a = Child(group, 0, 0, 0, 100);
  Node& b = Child(group, 0, 0, 0, 60);
  // If the inactive child counted, the preferred height below would be 720 instead of 210: its 500
  // and one more spacing of 10.
  Node& hidden = Child(group, 0, 0, 0, 500);
  hidden.SetActive(false);
  a.SetSizeDelta({200, 10});
  LayoutEngine::Rebuild(group);
  // From the top: 30 padding, a (100), 10, b (60).
  EXPECT_FLOAT_EQ(a.LocalMatrix()[3].y + a.LocalRect().Max().y, 600 - 30);
  EXPECT_FLOAT_EQ(b.LocalMatrix()[3].y + b.LocalRect().Max().y, 600 - 140);
  EXPECT_FLOAT_EQ(a.Size().x, 200) << "width not controlled: kept";
  EXPECT_FLOAT_EQ(Span(a).x, 100) << "centred";
  // Axis 1 is the vertical one.
  EXPECT_FLOAT_EQ(LayoutEngine::SizesOf(group, 1).preferred, 30 + 100 + 10 + 60 + 10);
}

TEST(Layout, AFitterSizesScrollContentAndARebuildWorksWhileHidden) {
  Ui ui;
  Node& content = Group(ui, {500, 10});
  auto column = content.Add<engine::ui::VerticalLayoutGroup>();
  column->spacing = 5;
  column->expandChildWidth = true;
  content.Add<engine::ui::ContentSizeFitter>()->vertical = engine::ui::ContentSizeFitter::Fit::PreferredSize;
  for (int i = 0; i < 4; ++i) Child(content, 0, 0, 0, 100);
  // Rebuild is called while the whole tree is switched off, so it may not depend on the nodes
  // being active in the scene.
  ui.root().SetActive(false);
  LayoutEngine::Rebuild(content);
  EXPECT_FLOAT_EQ(content.Size().y, 4 * 100 + 3 * 5);
  EXPECT_FLOAT_EQ(content.Child(3).Size().x, 500);
  ui.root().SetActive(true);
  // No Rebuild follows this time: the new child and one frame have to be enough to take the height
  // from 415 to 520.
  Child(content, 0, 0, 0, 100);
  ui.frames.Step();
  EXPECT_FLOAT_EQ(content.Size().y, 5 * 100 + 4 * 5) << "laid out again in the frame";
}

TEST(Layout, AGridFillsRowsFromTheUpperLeft) {
  Ui ui;
  Node& group = Group(ui, {700, 1000});
  auto grid = group.Add<engine::ui::GridLayoutGroup>();
  grid->cellSize = {200, 150};
  grid->spacing = {20, 30};
  grid->padding = {10, 10, 10, 10};
  for (int i = 0; i < 7; ++i) Child(group, 0, 0, 0);
  LayoutEngine::Rebuild(group);
  // 700 - 20 padding fits three columns of 200 with 20 between.
  Node& fifth = group.Child(4);
  // Index 4 is the second column of the second row: x is 10 + 200 + 20 = 230, and the top lies 10
  // + 150 + 30 = 190 below the group's.
  EXPECT_EQ(Span(fifth), glm::vec2(10 + 220, 200));
  EXPECT_FLOAT_EQ(fifth.LocalMatrix()[3].y + fifth.LocalRect().Max().y, 1000 - 10 - 180);
  // Seven children in rows of three need three rows.
  EXPECT_FLOAT_EQ(LayoutEngine::SizesOf(group, 1).preferred, 20 + 3 * 150 + 2 * 30);
}

TEST(Layout, AReversedGridFillsRowsFromTheRight) {
  Ui ui;
  Node& group = Group(ui, {700, 1000});
  auto grid = group.Add<engine::ui::GridLayoutGroup>();
  grid->cellSize = {200, 150};
  grid->spacing = {20, 30};
  grid->padding = {10, 10, 10, 10};
  // The columns take 640 of the 680 inside the padding, so they start at x 50, 270 and 490.
  grid->childAlignment = engine::ui::Alignment::UpperRight;
  grid->reverse = true;
  for (int i = 0; i < 4; ++i) Child(group, 0, 0, 0);
  LayoutEngine::Rebuild(group);
  // Three columns flush right (40 to spare): the first child stands in the rightmost, the fourth starts the
  // next row there too.
  EXPECT_EQ(Span(group.Child(0)), glm::vec2(50 + 440, 200));
  EXPECT_EQ(Span(group.Child(2)), glm::vec2(50, 200));
  EXPECT_EQ(Span(group.Child(3)), glm::vec2(50 + 440, 200));
}

}  // namespace
