/*
 * Fills a gallery entry from one JSON row, each member under the key of its own name, and keeps a
 * copy of the row.
 */
#include "game/story/records/VisualCollectionData.h"

#include "game/story/records/RecordFields.h"

namespace Vorlane {

VisualCollectionData::VisualCollectionData(const engine::Json& row) : data(row) {
  // Returns without a log line; resource_id stays 0, so IsValid is false.
  if (row.is_null()) return;
  resource_id = fields::Int(row, "resource_id");
  resource_name = fields::Text(row, "resource_name");
  visual_type = fields::Text(row, "visual_type");
  is_public = fields::Bool(row, "is_public");
  image_url = fields::Text(row, "image_url");
  image_key = fields::Text(row, "image_key");
  speaker = fields::Text(row, "speaker");
  thumbnail_url = fields::Text(row, "thumbnail_url");
  thumbnail_key = fields::Text(row, "thumbnail_key");
  appear_episode = fields::Int(row, "appear_episode");
  public_name = fields::Text(row, "public_name");
  summary = fields::Text(row, "summary");
  // Read as a whole number, while StaticImageData reads its member of this name as a float.
  game_scale = fields::Int(row, "game_scale");
  dlc_id = fields::Int(row, "dlc_id");
  has_collection = fields::Bool(row, "has_collection");
}

}  // namespace Vorlane
