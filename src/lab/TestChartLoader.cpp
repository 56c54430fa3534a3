/*
 * Opens a batch on the chart before clearing its player category.
 */
#include "lab/TestChartLoader.h"

void TestChartLoader::Start() {
  if (!chart) return;
  chart->StartBatch();
  chart->ClearCategory(kPlayerCategory);
}
