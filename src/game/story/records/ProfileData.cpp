/*
 * Builds a character profile from a JSON row and links it to the ability and line lists that
 * StoryManager holds for the same speaker. The getters then answer from those links: satisfied
 * lines from the line list, and percent, item value and maximum from the main ability. Because the
 * lists are shared, changes to their entries show through the profile, but the choice of main
 * ability is renewed only by InitAbility.
 */
#include "game/story/records/ProfileData.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/core/NetworkLoader.h"
#include "game/story/StoryManager.h"
#include "game/story/records/AbilityData.h"
#include "game/story/records/ProfileLineData.h"
#include "game/story/records/RecordFields.h"

namespace Vorlane {
ProfileData::ProfileData(const engine::Json& row) : profileJson(row) {
  // A null row stops before InitAbility, so the lists and the main ability stay null and
  // profile_id stays 0, which isValidData rejects.
  if (row.is_null()) return;
  profile_id = fields::Int(row, "id");
  speaker = fields::Text(row, "speaker");
  profile_height = fields::Int(row, "profile_height");
  profile_age = fields::Int(row, "profile_age");
  profile_birth = fields::Text(row, "profile_birth_date");

  // A birth date that does not read leaves the date empty; the rest of the profile still builds.
  if (auto date = fields::ParseDate(profile_birth)) {
    birth_year = date->year;
    birth_month = date->month;
    birth_day = date->day;
    profile_birth_date = engine::DateTime::FromFields(date->year, date->month, date->day);
    profile_birth_mmdd = fields::MonthDayText(date->month, date->day);
  } else {
    NetworkLoader::ReportRequestError(
        fmt::format("profile {} of {}: birth date \"{}\"", profile_id, speaker, profile_birth),
        "ProfileData birth date");
  }

  profile_section1 = fields::Text(row, "section1");
  profile_section2 = fields::Text(row, "section2");
  profile_section3 = fields::Text(row, "section3");
  profile_section4 = fields::Text(row, "section4");
  profile_section1_label = fields::Text(row, "section1_label");
  profile_section2_label = fields::Text(row, "section2_label");
  profile_section3_label = fields::Text(row, "section3_label");
  profile_section4_label = fields::Text(row, "section4_label");
  // Needs speaker, which is the key for both lookups, so it must run after the fields are read.
  InitAbility();
}

void ProfileData::InitAbility() {
  // Cleared first, so that linking again to a list without a main ability does not keep the
  // previous one.
  mainAbility = nullptr;
  listAbilityData = StoryManager::main ? StoryManager::main->GetSpeakerAbilityList(speaker) : nullptr;
  listLine = StoryManager::main ? StoryManager::main->GetProfileLine(speaker) : nullptr;
  if (!listAbilityData) return;
  for (auto& ability : *listAbilityData) {
    if (ability->isMain) {
      mainAbility = ability;
      break;
    }
  }
}

// Returns a new vector that shares the line objects. Null means there is no line list; an empty
// vector means that no line is satisfied.
std::shared_ptr<std::vector<std::shared_ptr<ProfileLineData>>> ProfileData::GetSatisfiedLine() const {
  if (!listLine) return nullptr;
  auto satisfied = std::make_shared<std::vector<std::shared_ptr<ProfileLineData>>>();
  for (auto& line : *listLine)
    if (line->isSatisfied) satisfied->push_back(line);
  return satisfied;
}

// Common gate of the three getters below: an ability counts only with an id above 0. A failure is
// logged on each call, so polling a getter repeats the message.
const AbilityData* ProfileData::ValidMainAbility() const {
  if (mainAbility && mainAbility->abilityID > 0) return mainAbility.get();
  engine::log::Error("{} has no main ability", speaker);
  return nullptr;
}

// A result of 0 can mean a missing main ability as well as a real zero. SideUnlockData multiplies
// the same field by 100, so 0.5 stands for 50 percent.
float ProfileData::GetMainAbilityPercent() const {
  auto* ability = ValidMainAbility();
  return ability ? ability->abilityPercent : 0;
}

int ProfileData::GetMainAbilityItemValue() const {
  auto* ability = ValidMainAbility();
  return ability ? ability->itemValue : 0;
}

int ProfileData::GetMainAbilityMaxValue() const {
  auto* ability = ValidMainAbility();
  return ability ? ability->maxValue : 0;
}

}  // namespace Vorlane
