/*
 * Checks a line chart's batching, its mapping from data to canvas positions, its scroll limit and
 * the picture it draws. The fixture shows 7 by 100 data units in a rectangle of 700 by 500, so one
 * unit of x is 100 canvas units and one of y is 5.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/gfx/Canvas.h"
#include "engine/gfx/Image.h"
#include "engine/ui/LineChart.h"
#include "support/Frames.h"
#include "support/Screen.h"

namespace {

using engine::Node;
using engine::ui::LineChart;

struct Chart {
  vorlane::test::Frames frames;
  // Built from frames, so it has to be declared after it.
  vorlane::test::Screen screen{frames, {180, 320}};  // 0.2 pixels a unit
  Node& canvas = frames.root().AddChild("Canvas");
  engine::Ref<LineChart> chart;
  Chart() {
    canvas.Add<engine::gfx::Canvas>();
    Node& node = canvas.AddChild("chart");
    node.SetAnchors({0, 0}, {0, 0});
    node.SetPivot({0, 0});
    node.SetAnchoredPosition({100, 100});
    node.SetSizeDelta({700, 500});
    chart = node.Add<LineChart>();
    chart->horizontalViewSize = 7;
    chart->verticalViewSize = 100;
    chart->lineWidth = 20;
    chart->SetColor({1, 0, 0, 1});
  }
};

TEST(LineChart, ABatchRedrawsOnceAndTellsItsLastPoint) {
  Chart c;
  int redraws = 0;
  c.chart->onRedraw.Add(engine::Callback::Free([&] { ++redraws; }));
  c.chart->StartBatch();
  c.chart->ClearCategory("Ability");
  for (int x = 0; x <= 5; ++x) c.chart->AddPoint("Ability", {float(x), x * 20.0f});
  // One clear and six added points have gone in by now, none of which may redraw before the batch
  // ends.
  EXPECT_EQ(redraws, 0);
  c.chart->EndBatch();
  EXPECT_EQ(redraws, 1);
  ASSERT_TRUE(c.chart->LastPoint("Ability"));
  EXPECT_EQ(c.chart->LastPoint("Ability")->x, 5);
  EXPECT_FALSE(c.chart->LastPoint("Player 1"));
  // (5, 100) is 5/7 across and at the top of the 700 × 500 rectangle at (100, 100).
  auto world = c.chart->PointToWorld({5, 100});
  ASSERT_TRUE(world);
  EXPECT_NEAR(world->x, 100 + 500, 1e-3);
  EXPECT_NEAR(world->y, 100 + 500, 1e-3);
}

TEST(LineChart, DrawsItsLinesAndScrollsAlongX) {
  Chart c;
  c.chart->StartBatch();
  c.chart->AddPoint("Ability", {0, 50});
  c.chart->AddPoint("Ability", {7, 50});
  c.chart->AddPoint("Ability", {14, 50});
  c.chart->EndBatch();
  auto shot = c.screen.Shot();
  if (const char* folder = std::getenv("VORLANE_SHOTS")) engine::gfx::SavePng(shot, std::string(folder) + "/chart.png");
  // The line runs across the middle of the chart: canvas y 350 is pixel 70.
  EXPECT_GT(shot.At(90, 70).r, 200);
  EXPECT_LT(shot.At(90, 90).r, 50) << "above the line: nothing";
  // Pixel 170 is canvas x 850, while the chart ends at 800. The data runs on to x 14, so this
  // checks the clipping.
  EXPECT_LT(shot.At(170, 70).r, 50) << "past the chart's right edge: nothing";
  // The last point is at 14 and the view is 7 wide, so the scroll stops at 14 - 7.
  c.chart->SetScroll(100);
  EXPECT_FLOAT_EQ(c.chart->scroll(), 7) << "no further than the last point";
}

}  // namespace
