#pragma once

#include <cstdint>

#include "engine/core/Json.h"

namespace Vorlane {

// A play position of one story line: the main story ("projectCurrent") or an extra pack ("dlcCurrent").
// scene_id > 0 without is_final: the episode can be continued; is_final with is_ending: the line ended.
class ProjectCurrentData {
 public:
  explicit ProjectCurrentData(const engine::Json& row);
  // Keeps the new row and reads it again; a null row changes nothing.
  void UpdateData(const engine::Json& row);
  bool isValidData() const { return episode_id > 0; }

  int dlc_id = -1;
  int episode_id = -1;
  int chapter_number = -1;
  int64_t script_no = -1;
  int scene_id = -1;
  bool is_ending = false;
  bool is_final = false;

 private:
  void InitData();
  engine::Json row_;
};

}  // namespace Vorlane
