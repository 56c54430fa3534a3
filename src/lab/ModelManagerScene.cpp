// The model showcase with a chart under it: the chart's last point of "Player 1" wears a gold marker.
#include "engine/gfx/Image.h"
#include "engine/ui/LineChart.h"
#include "lab/LabBuilders.h"
#include "lab/LabFrame.h"
#include "lab/ModelManager.h"
#include "lab/ShowcaseCaption.h"
#include "scenes/kit/Kit.h"
#include "scenes/theme/Art.h"

namespace Vorlane::lab {
namespace {

// NextModel sets a model's own scale to 15, so under the shelf it shows at 15 / 48 = 0.3125; its
// offset of -7 shrinks to about -0.15.
constexpr float kShelfScale = 1.0f / 48;
constexpr float kShelfY = 2.2f;  // the model stands above the chart
constexpr float kChartHeight = 300;
constexpr glm::vec2 kMarkerSize{40, 40};
// The chart's scene data: the player's values, plotted once the models are in.
constexpr float kPlayerValues[] = {20, 35, 30, 55, 48, 70, 64};
constexpr glm::vec4 kOtherColor = theme::Rgb(0x8E9BD6);
constexpr float kOtherValues[] = {40, 42, 50, 45, 58, 52, 60};

// Clears both categories before adding, so a second call does not double the points; the batch
// groups all the changes until EndBatch.
void Plot(engine::ui::LineChart& chart) {
  chart.StartBatch();
  chart.ClearCategory(ModelManager::kPlayerCategory);
  chart.ClearCategory("Player 2");
  chart.SetCategoryColor("Player 2", kOtherColor);
  // Seven is the length of both value arrays and must change with them; x runs from 0 to 6, the
  // width of the view set on the chart below.
  for (int i = 0; i < 7; ++i) {
    chart.AddPoint("Player 2", {static_cast<float>(i), kOtherValues[i]});
    chart.AddPoint(ModelManager::kPlayerCategory, {static_cast<float>(i), kPlayerValues[i]});
  }
  chart.EndBatch();
}

}  // namespace

void BuildModelManagerScene(engine::Node& root) {
  LabFrame frame = BuildLabFrame(
      root, {.title = "ModelManager",
             .keys = {{"A", "play a clip"}, {"S", "next model"}, {"Z", "load Sample"}, {"U", "missing data"}},
             .buttonRows = 0});
  auto manager = root.AddChild("ModelManager").Add<ModelManager>();

  Node& well = frame.stage->AddChild("chartWell");
  well.SetAnchors({0, 0}, {1, 0});
  well.SetPivot({0.5f, 0});
  // With the anchors spread over the stage's width, -48 leaves 24 units free on each side under
  // the centred pivot.
  well.SetSizeDelta({-48, kChartHeight});
  well.SetAnchoredPosition({0, 112});
  auto chart = kit::Chart(well, "chart", kChartHeight);
  chart->node().parent()->Stretch();
  chart->horizontalViewSize = 6;
  manager->chart = chart;
  Node& marker = kit::Placed(well, "LastPoint", {0.5f, 0.5f}, {0, 0}, kMarkerSize);
  auto disc = marker.Add<engine::gfx::Image>();
  disc->SetSprite(art::Ring(0.22f));
  disc->SetColor(theme::kGold);
  disc->SetRaycastTarget(false);
  manager->LastPoint = marker;

  auto shelf = AddModelShelf(*frame.world, kShelfScale, kShelfY);
  // Runs when loading ends: the manager takes the list that S steps through, and only then are the
  // points plotted.
  shelf->onLoaded =
      engine::Action<std::vector<Ref<Node>>>(manager, [manager = manager.Get()](std::vector<Ref<Node>> list) {
        manager->ListModels = std::move(list);
        if (manager->chart) Plot(*manager->chart);
      });

  auto caption = frame.stage->Add<ShowcaseCaption>();
  caption->showcase = manager;
  caption->label = StageCaption(frame);
}

}  // namespace Vorlane::lab
