#pragma once

#include <memory>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Json.h"

namespace Vorlane {

class AbilityData;
class ScriptSoundMount;

// The ability test of a talk line: speaker's ability compared with a value.
struct AbilityCondition {
  std::string speaker;
  std::string abilityName;
  std::string oper;  // ">=", "<=", ">" or "<"
  int value = 0;
};

// One lobby talk line of a character, with the condition under which it may be said. The condition is
// evaluated once, when the line is built.
class ProfileLineData {
 public:
  explicit ProfileLineData(const engine::Json& row);
  void InitProfileLine(const engine::Json& row);

  // condition_type: 0 always shown, 1 an ability condition, any other a date (month and day).
  static constexpr int kAlways = 0;
  static constexpr int kAbility = 1;

  std::string speaker;
  std::string profile_id;
  std::string line_text;
  std::string motion_name;  // the model motion played with the line
  int condition_type = 0;
  std::string line_condition;
  AbilityCondition abilityCondition;
  std::shared_ptr<AbilityData> connectedAbility;
  bool isSatisfied = false;
  std::string soundName;
  // The line's voice, loading from the moment the line is read; none for a line without one.
  std::shared_ptr<ScriptSoundMount> voiceMount;
  engine::DateTime conditionDate;
  int conditionYear = 0, conditionMonth = 0, conditionDay = 0;

 private:
  // Throws on a condition that cannot be read.
  void EvaluateAbilityCondition();
  void EvaluateDateCondition();
  engine::Json dataJSON;
};

}  // namespace Vorlane
