// The components that act when their scene starts: the chart loader and the JSON writer.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Json.h"
#include "lab/LabWorld.h"
#include "lab/TestChartLoader.h"
#include "lab/litTester.h"

namespace {

using vorlane::test::LabWorld;

// The player's category is cleared inside a batch that never ends: the chart does not redraw.
TEST(TestChartLoader, ClearsThePlayerInsideABatchThatStaysOpen) {
  LabWorld world("TestChartLoader");
  auto loader = world.Find<TestChartLoader>();
  ASSERT_TRUE(loader && loader->chart);
  EXPECT_TRUE(loader->chart->Points("Player 1").empty());
  EXPECT_EQ(loader->chart->Points("Player 2").size(), 6u);
  int redraws = 0;
  loader->chart->onRedraw.Add(engine::Action<>::Free([&] { ++redraws; }));
  loader->chart->AddPoint("Player 2", {6, 50});
  EXPECT_EQ(redraws, 0) << "the batch is still open";
}

// {"list": [...]}: ten objects, "height" the id times a whole number from 1 to 99.
TEST(litTester, LogsTenObjectsAsJsonOnStart) {
  LabWorld world("litTester");
  std::string line;
  for (auto& l : world.log().lines())
    if (l.starts_with("{\"list\"")) line = l;
  auto json = engine::ParseJson(line);
  ASSERT_TRUE(json) << line;
  auto& list = (*json)["list"];
  ASSERT_EQ(list.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(list[i]["id"], i);
    EXPECT_EQ(list[i]["name"], std::to_string(i) + "_name");
    int height = list[i]["height"];
    if (i == 0) {
      EXPECT_EQ(height, 0);
    } else {
      EXPECT_EQ(height % i, 0) << height;
      EXPECT_GE(height / i, 1);
      EXPECT_LE(height / i, 99);
    }
  }
  // The scene shows it laid out, one object a line.
  world.driver().Step(0.1);
  auto shown = world.Seen("text");
  ASSERT_TRUE(shown);
  EXPECT_NE((*shown)["text"].get<std::string>().find("\"9_name\""), std::string::npos);
}

}  // namespace
