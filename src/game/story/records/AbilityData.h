#pragma once

#include <string>

#include "engine/core/Json.h"

namespace Vorlane {

// One ability of one character: a value that the story raises.
class AbilityData {
 public:
  explicit AbilityData(const engine::Json& row);
  bool isValidData() const { return abilityID > 0; }
  // Takes the other record's current value when both ids are equal; an error line otherwise.
  void UpdateAbility(const AbilityData& newData);

  int abilityID = 0;
  std::string speaker;
  std::string abilityName;        // as shown to the user
  std::string originAbilityName;  // as scripts and conditions name it
  bool isMain = false;
  int maxValue = 1000;
  std::string iconURL;
  std::string iconKey;
  int currentValue = 0;      // clamped to maxValue
  int itemValue = 0;         // the part that comes from items
  float abilityPercent = 0;  // 0.00 to 1.00, floored to hundredths

 private:
  void SetAbilityPercent();
  engine::Json abilityJson;
};

}  // namespace Vorlane
