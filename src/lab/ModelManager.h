#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "engine/ui/LineChart.h"
#include "lab/ModelShelf.h"

namespace Vorlane {

// The model showcase beside a chart: A, S and Z as AddressableModelTester, U logs what a profile
// without data lacks, and a marker follows the last point of the chart's player category whenever the
// chart redraws.
class ModelManager : public lab::ModelShowcase {
 public:
  static constexpr const char* kPlayerCategory = "Player 1";

  engine::Ref<engine::ui::LineChart> chart;
  engine::Ref<engine::Node> LastPoint;  // marks the last point

  void CheckNullSupport();
  // Moves LastPoint onto the last point of the player category.
  void Redraw();
  void SetLastGraphPoint() {}

 protected:
  void Start() override;
  bool HandleOtherKeys() override;
};

}  // namespace Vorlane
