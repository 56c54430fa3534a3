#pragma once

#include <string>

#include "engine/core/Json.h"

namespace Vorlane {

// One gallery entry.
class VisualCollectionData {
 public:
  explicit VisualCollectionData(const engine::Json& row);
  bool IsValid() const { return resource_id > 0; }

  int resource_id = 0;
  std::string resource_name;
  std::string visual_type;  // the kind of resource, compared by its users
  bool is_public = false;
  std::string image_url;
  std::string image_key;
  std::string speaker;
  std::string thumbnail_url;
  std::string thumbnail_key;
  int appear_episode = 0;
  std::string public_name;
  std::string summary;
  int game_scale = 0;
  int dlc_id = 0;
  bool has_collection = false;  // collected; set later when the server accepts a gallery addition

 private:
  engine::Json data;
};

}  // namespace Vorlane
