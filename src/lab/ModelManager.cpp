/*
 * Logs two fixed lines on U and moves a marker node to the player's last chart point; Start
 * subscribes Redraw to the chart, so each redraw repositions the marker.
 */
#include "lab/ModelManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Input.h"

namespace Vorlane {

void ModelManager::Start() {
  if (chart) chart->onRedraw.Add(engine::Bind(this, &ModelManager::Redraw));
}

bool ModelManager::HandleOtherKeys() {
  if (!engine::Input::Current().KeyPressedThisFrame("U")) return false;
  CheckNullSupport();
  return true;
}

void ModelManager::CheckNullSupport() {
  engine::log::Info("epiData is null");
  engine::log::Info("abilityData is null");
}

void ModelManager::Redraw() {
  if (!chart || !LastPoint) return;
  auto last = chart->LastPoint(kPlayerCategory);
  // With no last point the marker stays where it was.
  if (!last) return;
  if (auto world = chart->PointToWorld(*last)) LastPoint->SetWorldPosition(*world);
}

}  // namespace Vorlane
