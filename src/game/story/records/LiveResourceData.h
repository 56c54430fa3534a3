#pragma once

#include <string>

#include "engine/core/Json.h"

namespace Vorlane {

// One file row of a live illustration or live object; filled by field-name mapping only.
class LiveResourceData {
 public:
  LiveResourceData() = default;
  static LiveResourceData FromFields(const engine::Json& row);

  int id = 0;
  std::string live_type;
  std::string live_name;
  float offset_x = 0;
  float offset_y = 0;
  float game_scale = 0;
  int resource_ver = 0;
  std::string file_url;
  std::string file_key;
  std::string motion_name;
};

}  // namespace Vorlane
