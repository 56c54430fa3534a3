/*
 * Reads the adventure event and its reward lines from JSON. Each time of the event is kept as the
 * text received, as a date and as ticks, and ReadTime sets the last two together so that they
 * agree.
 */
#include "game/story/records/AdventureData.h"

#include "game/story/records/RecordFields.h"

namespace Vorlane {
namespace {

constexpr int64_t kTicksPerSecond = 10000000;

// A text that does not parse changes neither output, so the defaults stay.
void ReadTime(const std::string& text, engine::DateTime& time, int64_t& ticks) {
  if (auto parsed = engine::DateTime::Parse(text)) {
    time = *parsed;
    // One day is 86400 seconds, which gives 864000000000 ticks.
    ticks = parsed->Seconds() * kTicksPerSecond;
  }
}

}  // namespace

AdventureData::AdventureData(const engine::Json& node) : adventureJSON(node) {
  // An empty object is treated like no event.
  if (!node.is_object() || node.empty()) return;
  currnetState = fields::Text(node, "state");
  startTimeString = fields::Text(node, "start_time");
  endTimeString = fields::Text(node, "end_time");
  changedEndTimeString = fields::Text(node, "changed_end_time");
  totalAdCount = fields::Int(node, "total_ad_count");
  adCount = fields::Int(node, "ad_count");
  ReadTime(startTimeString, startTime, startTimeTicks);
  ReadTime(endTimeString, endTime, endTimeTicks);
  ReadTime(changedEndTimeString, changedEndTime, changedEndTimeTicks);
}

AdventureRewardData::AdventureRewardData(const engine::Json& row) : AdventureRewardJSON(row) {
  if (row.is_null()) return;
  item_id = fields::Int(row, "item_id");
  item_name = fields::Text(row, "item_name");
  image_url = fields::Text(row, "image_url");
  image_key = fields::Text(row, "image_key");
  quantity = fields::Int(row, "quantity");
}

}  // namespace Vorlane
