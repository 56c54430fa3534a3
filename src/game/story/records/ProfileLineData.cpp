/*
 * Reads one talk line and decides at once whether its condition holds. InitProfileLine copies the
 * fields, starts the voice, then passes the condition to the ability or the date check, which set
 * isSatisfied. Unreadable conditions throw inside those checks and are caught here, so one bad row
 * costs only its own line. The result is a snapshot: a later ability change or a new day shows
 * only after the line is initialized again.
 */
#include "game/story/records/ProfileLineData.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "game/core/TextParse.h"
#include "game/script/mounts/ScriptSoundMount.h"
#include "game/story/StoryManager.h"
#include "game/story/records/AbilityData.h"
#include "game/story/records/RecordFields.h"

namespace Vorlane {

ProfileLineData::ProfileLineData(const engine::Json& row) { InitProfileLine(row); }

void ProfileLineData::InitProfileLine(const engine::Json& row) {
  dataJSON = row;
  speaker = fields::Text(row, "speaker");
  profile_id = fields::Text(row, "id");
  line_text = fields::Text(row, "line_text");
  motion_name = fields::Text(row, "motion_name");
  condition_type = fields::Int(row, "condition_type");
  line_condition = fields::Text(row, "line_condition");
  soundName = fields::Text(row, "sound_name");
  // The voice is created before the condition is checked, so unsatisfied lines have one too.
  if (!soundName.empty()) voiceMount = std::make_shared<ScriptSoundMount>("voice", row, engine::Callback());

  // Reset first because the checks below can return early without setting it, which would leave an
  // old result on a second call.
  isSatisfied = false;
  if (condition_type == kAlways) {
    isSatisfied = true;
    return;
  }
  try {
    if (condition_type == kAbility)
      EvaluateAbilityCondition();
    else
      EvaluateDateCondition();
  } catch (const std::exception& error) {
    engine::log::Error("Error in InitProfileLine : {} ({})", engine::DumpJson(row), error.what());
    isSatisfied = false;
  }
}

void ProfileLineData::EvaluateAbilityCondition() {
  // Strips the speaker prefix: for speaker "mina", "@mina_love>=30" becomes "love>=30".
  line_condition = text::RemoveAll(line_condition, "@" + speaker + "_");
  std::string oper;
  // The two-character operators are tested first, since ">=" also contains ">". A text with "=" in
  // any other place, such as "love=30", matches nothing and throws.
  if (text::Contains(line_condition, ">="))
    oper = ">=";
  else if (text::Contains(line_condition, "<="))
    oper = "<=";
  else if (!text::Contains(line_condition, "=") && text::Contains(line_condition, ">"))
    oper = ">";
  else if (!text::Contains(line_condition, "=") && text::Contains(line_condition, "<"))
    oper = "<";
  else
    throw std::runtime_error("no comparison operator");

  auto parts = text::Split(line_condition, oper);
  int value = 0;
  // The ability must stand on the left and the number on the right: "love>=30" gives "love" and
  // 30, while "30<=love" fails because "love" is no integer.
  if (parts.size() < 2 || !text::ParseInt32(parts[1], value)) throw std::runtime_error("the value is not an integer");
  abilityCondition = {speaker, parts[0], oper, value};
  connectedAbility = StoryManager::main ? StoryManager::main->GetAbilityDataByName(speaker, parts[0]) : nullptr;
  if (!connectedAbility) throw std::runtime_error("no such ability");
  // The found ability must carry this exact name as its originAbilityName; otherwise the line
  // stays unsatisfied.
  if (connectedAbility->originAbilityName != parts[0]) {
    engine::log::Error("{} doesn't match", parts[0]);
    return;
  }
  int current = connectedAbility->currentValue;
  isSatisfied = oper == ">="   ? current >= value
                : oper == "<=" ? current <= value
                : oper == ">"  ? current > value
                               : current < value;
}

void ProfileLineData::EvaluateDateCondition() {
  auto parts = text::Split(line_condition, "-");
  if (line_condition.empty() || parts.size() < 2) {
    engine::log::Error("wrong date value in the line \"{}\"", line_text);
    return;
  }
  // A text without any "-" is only logged above, while "03-05" throws here; both leave the line
  // unsatisfied.
  if (parts.size() < 3) throw std::runtime_error("the date has no day");
  conditionYear = text::IntOrZero(parts[0]);
  conditionMonth = text::IntOrZero(parts[1]);
  conditionDay = text::IntOrZero(parts[2]);
  // The year must form a real date although it is not compared below: "2001-02-29" throws, while
  // "2000-02-29" passes and holds on 29 February of any leap year.
  if (!fields::IsValidDate(conditionYear, conditionMonth, conditionDay)) throw std::runtime_error("impossible date");
  conditionDate = engine::DateTime::FromFields(conditionYear, conditionMonth, conditionDay);
  // Without a running engine there is no clock to ask, so the date fields are filled but the line
  // stays unsatisfied.
  if (!engine::Runtime::Exists()) return;
  engine::DateTime today = engine::Runtime::Current().clock().LocalNow();
  isSatisfied = today.Month() == conditionMonth && today.Day() == conditionDay;
}

}  // namespace Vorlane
