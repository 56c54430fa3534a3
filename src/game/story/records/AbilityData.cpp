/*
 * Reads an ability row and keeps the current value and its share of the maximum in step.
 * Construction and UpdateAbility both end in SetAbilityPercent, which any other change of
 * currentValue or maxValue would need as well. A null row leaves the id at 0, which isValidData
 * rejects.
 */
#include "game/story/records/AbilityData.h"

#include <cmath>

#include "engine/core/Log.h"
#include "game/story/records/RecordFields.h"

namespace Vorlane {

AbilityData::AbilityData(const engine::Json& row) : abilityJson(row) {
  if (row.is_null()) return;
  abilityID = fields::Int(row, "ability_id");
  speaker = fields::Text(row, "speaker");
  abilityName = fields::Text(row, "localized_ability_name");
  originAbilityName = fields::Text(row, "ability_name");
  isMain = fields::Bool(row, "is_main");
  maxValue = fields::Int(row, "max_value");
  iconURL = fields::Text(row, "icon_url");
  iconKey = fields::Text(row, "icon_key");
  currentValue = fields::Int(row, "current_value");
  itemValue = fields::Int(row, "item_value");
  SetAbilityPercent();
}

void AbilityData::UpdateAbility(const AbilityData& newData) {
  if (newData.abilityID != abilityID) {
    engine::log::Error("UpdateAbility: ability {} of {} cannot take the value of ability {}", abilityID, speaker,
                       newData.abilityID);
    return;
  }
  // Only the current value is taken over; the maximum, the item part and the texts stay.
  currentValue = newData.currentValue;
  SetAbilityPercent();
}

void AbilityData::SetAbilityPercent() {
  if (currentValue >= maxValue) currentValue = maxValue;
  // An ability without a maximum has no share of it.
  if (maxValue <= 0) {
    abilityPercent = 0;
    return;
  }
  // 337 of 1000 gives 33.7, floored to 33, stored as 0.33.
  abilityPercent = std::floor(static_cast<float>(currentValue) / static_cast<float>(maxValue) * 100.0f) / 100.0f;
}

}  // namespace Vorlane
