/*
 * Fills the project header from one JSON row and keeps a copy of the row, which isValidData tests
 * later.
 */
#include "game/story/records/StoryData.h"

#include "game/story/records/RecordFields.h"

namespace Vorlane {

StoryData::StoryData(const engine::Json& row) : originData(row) {
  // A null row leaves projectID at -1 and bubbleSetID at 50.
  if (row.is_null()) return;
  projectID = fields::Int(row, "project_id");
  title = fields::Text(row, "title");
  writer = fields::Text(row, "writer");
  summary = fields::Text(row, "summary");
  original = fields::Text(row, "original");
  translator = fields::Text(row, "translator");
  bubbleSetID = fields::Int(row, "bubble_set_id");
}

}  // namespace Vorlane
