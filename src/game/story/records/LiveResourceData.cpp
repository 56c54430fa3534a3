/*
 * Copies a file row into a plain record, one column per field and with nothing derived. The
 * conversions are left to the Map readers, which take the place of the plain readers used by the
 * other records.
 */
#include "game/story/records/LiveResourceData.h"

#include "game/story/records/RecordFields.h"

namespace Vorlane {

LiveResourceData LiveResourceData::FromFields(const engine::Json& row) {
  LiveResourceData live;
  live.id = fields::MapInt(row, "id");
  live.live_type = fields::MapText(row, "live_type");
  live.live_name = fields::MapText(row, "live_name");
  live.offset_x = fields::MapFloat(row, "offset_x");
  live.offset_y = fields::MapFloat(row, "offset_y");
  live.game_scale = fields::MapFloat(row, "game_scale");
  live.resource_ver = fields::MapInt(row, "resource_ver");
  live.file_url = fields::MapText(row, "file_url");
  live.file_key = fields::MapText(row, "file_key");
  live.motion_name = fields::MapText(row, "motion_name");
  return live;
}

}  // namespace Vorlane
