// A chart whose "Player 1" is cleared on start inside a batch that is never ended.
#include "engine/ui/LineChart.h"
#include "lab/LabBuilders.h"
#include "lab/LabFrame.h"
#include "lab/TestChartLoader.h"
#include "scenes/kit/Kit.h"

namespace Vorlane::lab {
namespace {

constexpr float kChartHeight = 420;
constexpr glm::vec4 kOtherColor = theme::Rgb(0x8E9BD6);
constexpr float kPlayerValues[] = {30, 45, 40, 62, 58, 75};
constexpr float kOtherValues[] = {50, 40, 55, 48, 66, 60};

}  // namespace

void BuildTestChartLoaderScene(engine::Node& root) {
  LabFrame frame = BuildLabFrame(root, {.title = "TestChartLoader", .buttonRows = 0});
  auto loader = root.AddChild("TestChartLoader").Add<TestChartLoader>();

  Node& well = kit::Placed(*frame.stage, "chartWell", {0.5f, 0.5f}, {0, 40}, {780, kChartHeight});
  auto chart = kit::Chart(well, "chart", kChartHeight);
  chart->node().parent()->Stretch();
  chart->horizontalViewSize = 5;
  // The scene's data: the player's line and another one beside it; the loader clears the player's.
  chart->SetCategoryColor("Player 2", kOtherColor);
  for (int i = 0; i < 6; ++i) {
    chart->AddPoint(TestChartLoader::kPlayerCategory, {static_cast<float>(i), kPlayerValues[i]});
    chart->AddPoint("Player 2", {static_cast<float>(i), kOtherValues[i]});
  }
  loader->chart = chart;

  auto caption = StageCaption(frame, 120);
  caption->SetText(
      "On start the chart opens a batch and clears <b>Player 1</b>; the batch stays open, so the "
      "chart is not drawn again and only <b>Player 2</b> remains.");
}

}  // namespace Vorlane::lab
