/*
 * Keeps a play position and the JSON row it came from. The constructor and UpdateData both store
 * the row first and then let InitData read the typed fields from it.
 */
#include "game/story/records/ProjectCurrentData.h"

#include "engine/core/Log.h"
#include "game/story/records/RecordFields.h"

namespace Vorlane {

ProjectCurrentData::ProjectCurrentData(const engine::Json& row) : row_(row) { InitData(); }

void ProjectCurrentData::UpdateData(const engine::Json& row) {
  row_ = row;
  InitData();
}

void ProjectCurrentData::InitData() {
  // The typed fields keep their earlier values; on construction that is -1, so isValidData is
  // false.
  if (row_.is_null()) {
    engine::log::Error("Current JSON is null");
    return;
  }
  dlc_id = fields::Int(row_, "dlc_id");
  episode_id = fields::Int(row_, "episode_id");
  chapter_number = fields::Int(row_, "chapter_number");
  script_no = fields::Long(row_, "script_no");
  scene_id = fields::Int(row_, "scene_id");
  is_ending = fields::Bool(row_, "is_ending");
  is_final = fields::Bool(row_, "is_final");
}

}  // namespace Vorlane
