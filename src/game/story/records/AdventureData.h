#pragma once

#include <cstdint>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Json.h"

namespace Vorlane {

// The timed adventure event of the project.
class AdventureData {
 public:
  explicit AdventureData(const engine::Json& node);

  std::string currnetState;
  std::string startTimeString, endTimeString, changedEndTimeString;
  // The smallest date (January 1 of year 1) while a text does not read.
  engine::DateTime startTime, endTime, changedEndTime;
  // 100-nanosecond steps since the start of year 1.
  int64_t startTimeTicks = 0, endTimeTicks = 0, changedEndTimeTicks = 0;
  int totalAdCount = 0;
  int adCount = 0;

 private:
  engine::Json adventureJSON;
};

// One reward line of the adventure event.
class AdventureRewardData {
 public:
  explicit AdventureRewardData(const engine::Json& row);

  int item_id = 0;
  std::string item_name;
  std::string image_url;
  std::string image_key;
  int quantity = 0;

 private:
  engine::Json AdventureRewardJSON;
};

}  // namespace Vorlane
