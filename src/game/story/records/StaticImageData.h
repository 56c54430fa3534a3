#pragma once

#include <string>

#include "engine/core/Json.h"

namespace Vorlane {

// A still image: illustration, mini-cut or background.
class StaticImageData {
 public:
  StaticImageData() = default;
  // Reads the row with the JSON readers; a null row writes an error line and keeps zero values.
  explicit StaticImageData(const engine::Json& row);
  // Fills a record by field-name mapping, as the project build does: members without a field are
  // ignored, fields without a member keep their zero value.
  static StaticImageData FromFields(const engine::Json& row);
  bool IsValidData() const { return id > 0; }

  int id = 0;
  std::string image_type;
  std::string image_name;
  std::string image_url;
  std::string image_key;
  float game_scale = 0;
  bool is_public = false;
  std::string speaker;
  float offset_x = 0;
  float offset_y = 0;
  std::string thumbnail_url;
  std::string thumbnail_key;
  int appear_episode = 0;
  std::string public_name;

 private:
  engine::Json data;
};

}  // namespace Vorlane
