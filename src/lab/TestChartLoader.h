#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/LineChart.h"

// On start, the chart begins a batch of changes and its player category is cleared; the batch is left
// open, so the chart does not redraw.
class TestChartLoader : public engine::Component {
 public:
  static constexpr const char* kPlayerCategory = "Player 1";
  engine::Ref<engine::ui::LineChart> chart;

 protected:
  void Start() override;
};
