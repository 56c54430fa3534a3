#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Json.h"

namespace Vorlane {

class AbilityData;
class ProfileLineData;

// A character profile. Its ability and line lists are the store's own (shared, not copied).
class ProfileData {
 public:
  explicit ProfileData(const engine::Json& row);
  bool isValidData() const { return profile_id > 0; }
  // Links the store's ability and line lists of the speaker again; the main ability is the first
  // marked main.
  void InitAbility();
  // The lines whose condition holds, in order; none when the profile has no line list.
  std::shared_ptr<std::vector<std::shared_ptr<ProfileLineData>>> GetSatisfiedLine() const;
  float GetMainAbilityPercent() const;
  int GetMainAbilityItemValue() const;
  int GetMainAbilityMaxValue() const;

  int profile_id = 0;
  std::string speaker;
  int profile_height = 0;
  int profile_age = 0;
  std::string profile_birth;  // "year-month-day"
  engine::DateTime profile_birth_date;
  std::string profile_birth_mmdd;
  std::string profile_section1, profile_section2, profile_section3, profile_section4;
  std::string profile_section1_label, profile_section2_label, profile_section3_label, profile_section4_label;
  std::shared_ptr<std::vector<std::shared_ptr<AbilityData>>> listAbilityData;
  std::shared_ptr<std::vector<std::shared_ptr<ProfileLineData>>> listLine;
  std::shared_ptr<AbilityData> mainAbility;

 private:
  const AbilityData* ValidMainAbility() const;
  engine::Json profileJson;
  int birth_year = 0, birth_month = 0, birth_day = 0;
};

}  // namespace Vorlane
