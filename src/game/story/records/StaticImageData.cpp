/*
 * Builds a still-image record from one JSON row in two ways, which fill the same members from the
 * same keys and keep a copy of the row. The constructor goes through the plain field readers,
 * FromFields through the Map readers. A new member needs a line in both, or records made the other
 * way keep its default.
 */
#include "game/story/records/StaticImageData.h"

#include "engine/core/Log.h"
#include "game/story/records/RecordFields.h"

namespace Vorlane {

StaticImageData::StaticImageData(const engine::Json& row) : data(row) {
  // The row is already copied by now, so a null row leaves null data and id 0, which IsValidData
  // rejects.
  if (row.is_null()) {
    engine::log::Error("Static Image Data-JSON null");
    return;
  }
  id = fields::Int(row, "id");
  image_type = fields::Text(row, "image_type");
  image_name = fields::Text(row, "image_name");
  image_url = fields::Text(row, "image_url");
  image_key = fields::Text(row, "image_key");
  game_scale = fields::Float(row, "game_scale");
  is_public = fields::Bool(row, "is_public");
  speaker = fields::Text(row, "speaker");
  offset_x = fields::Float(row, "offset_x");
  offset_y = fields::Float(row, "offset_y");
  thumbnail_url = fields::Text(row, "thumbnail_url");
  thumbnail_key = fields::Text(row, "thumbnail_key");
  appear_episode = fields::Int(row, "appear_episode");
  public_name = fields::Text(row, "public_name");
}

// Starts from a default record and makes no null test of its own: a null row goes to the Map
// readers like any other, without the constructor's error line.
StaticImageData StaticImageData::FromFields(const engine::Json& row) {
  StaticImageData image;
  image.data = row;
  image.id = fields::MapInt(row, "id");
  image.image_type = fields::MapText(row, "image_type");
  image.image_name = fields::MapText(row, "image_name");
  image.image_url = fields::MapText(row, "image_url");
  image.image_key = fields::MapText(row, "image_key");
  image.game_scale = fields::MapFloat(row, "game_scale");
  image.is_public = fields::MapBool(row, "is_public");
  image.speaker = fields::MapText(row, "speaker");
  image.offset_x = fields::MapFloat(row, "offset_x");
  image.offset_y = fields::MapFloat(row, "offset_y");
  image.thumbnail_url = fields::MapText(row, "thumbnail_url");
  image.thumbnail_key = fields::MapText(row, "thumbnail_key");
  image.appear_episode = fields::MapInt(row, "appear_episode");
  image.public_name = fields::MapText(row, "public_name");
  return image;
}

}  // namespace Vorlane
