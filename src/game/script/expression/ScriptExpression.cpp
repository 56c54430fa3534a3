/*
 * Decides whether a script condition holds, judged by the user's passed scenes, ability values and
 * owned items. CalcExpression settles the literals, then either counts the true terms of a
 * bracketed group or takes the whole text as one term; CalcSingleExpression sends a term to the
 * ability, item or scene check. A malformed group or an unrecognised term is logged and counts as
 * met. Evaluation has side effects: an ability term leaves its parts in members, and an owned item
 * is appended to GameManager's listUsedKeyItems, so evaluating twice appends it twice.
 */
#include "game/script/expression/ScriptExpression.h"

#include "engine/core/Log.h"
#include "game/core/TextParse.h"
#include "game/stage/GameManager.h"
#include "game/story/StoryManager.h"
#include "game/story/records/AbilityData.h"
#include "game/story/records/ItemData.h"

namespace Vorlane {

bool ScriptExpression::CalcExpression() {
  if (expression == "true" || expression == "True") return true;
  if (expression == "false" || expression == "False") return false;
  if (!text::Contains(expression, "[") || !text::Contains(expression, "]")) {
    engine::log::Debug("single Expression {} ", expression);
    return CalcSingleExpression(expression);
  }

  engine::log::Debug("Square Expression {} ", expression);
  if (!text::Contains(expression, ",") || !text::Contains(expression, ":")) {
    engine::log::Warning("!!! Missing Group expression component !!!");
    return true;
  }
  // "[101,102,!103:2]" gives the members 101, 102 and !103 with needed 2, so any two true members
  // are enough. A needed value of 0 or less makes the group hold whatever its members say.
  std::string group = text::RemoveAll(text::RemoveAll(expression, "["), "]");
  engine::log::Debug("Square #0 exp : {}", group);
  auto parts = text::Split(group, ":");
  int needed = 0;
  if (parts.size() < 2 || !text::ParseInt32(parts[1], needed)) {
    engine::log::Warning("!!! Group Condition Wrong {} !!!", parts.size() > 1 ? parts[1] : "");
    return true;
  }
  auto members = text::Split(parts[0], ",");
  engine::log::Debug("Square #1 exp: {} / , cond: {}", parts[0], needed);
  // Every member is evaluated, so every owned item of the group is remembered.
  int countingTrue = 0;
  // A member that cannot be verified returns true and so adds to the count.
  for (auto& member : members) countingTrue += CalcSingleExpression(member) ? 1 : 0;
  engine::log::Debug("Square #2 countingTrue: {}, / conditionCount: {}", countingTrue, needed);
  return countingTrue >= needed;
}

bool ScriptExpression::CannotVerify() {
  engine::log::Warning("!!! Can't Verify this {} !!!", expression);
  return true;
}

bool ScriptExpression::CalcSingleExpression(const std::string& text) {
  engine::log::Debug("### CalcSingleExpression Start[{}]", text);
  if (text::Contains(text, prefixAbility) || text::Contains(text, prefixAbility2)) return CalcAbilityTerm(text);
  if (text::Contains(text, prefixItem)) return CalcItemTerm(text);

  // A scene the user has passed; any number of "!" negates once.
  bool negate = text::Contains(text, "!");
  std::string scene = text::RemoveAll(text, "!");
  int sceneID = 0;
  if (!text::ParseInt32(scene, sceneID)) return CannotVerify();
  // Without a StoryManager no scene counts as passed, so "101" is false and "!101" is true.
  bool passed = StoryManager::main && StoryManager::main->CheckSceneProgress(sceneID);
  return negate ? !passed : passed;
}

bool ScriptExpression::CalcAbilityTerm(const std::string& text) {
  engine::log::Debug("### It's ability expression");
  if (!text::Contains(text, "_")) return CannotVerify();
  bool hasEq = text::Contains(text, "="), hasLt = text::Contains(text, "<"), hasGt = text::Contains(text, ">");
  // The two-character operators are tried first because "<=" also contains "<" and "=". A text
  // with "=<" has both signs but neither pair, and ends as unverifiable.
  if (text::Contains(text, "<="))
    inequation = "<=";
  else if (text::Contains(text, ">="))
    inequation = ">=";
  else if (hasLt && !hasEq)
    inequation = "<";
  else if (hasGt && !hasEq && !hasLt)
    inequation = ">";
  else if (hasEq && !hasLt && !hasGt)
    inequation = "=";
  else
    return CannotVerify();

  std::string term = text::Contains(text, prefixAbility) ? text::RemoveAll(text, prefixAbility)
                                                         : text::RemoveAll(text, prefixAbility2);
  // With the prefix gone, "hero_charm>=30" splits into the speaker "hero" and the rest
  // "charm>=30". Cutting at the operator's first character leaves "charm", and removing that and
  // ">=" leaves "30". Only the piece after the first underscore is read, so an ability name must
  // not contain one.
  auto parts = text::Split(term, "_");
  speaker = parts[0];
  std::string rest = parts.size() > 1 ? parts[1] : "";
  if (speaker.empty()) {
    engine::log::Warning("!!! Wrong speaker {} !!!", text);
    return true;
  }
  ability = rest.substr(0, rest.find(inequation[0]));
  if (ability.empty()) {
    engine::log::Warning("!!! Wrong ability {} !!!", text);
    return true;
  }
  std::string number = text::RemoveAll(text::RemoveAll(rest, ability), inequation);
  conditionValue = text::IntOrZero(number);
  if (conditionValue == 0) engine::log::Debug("#### the ability value is zero {}", text);

  currentValue = 0;
  // A record found by name wins, and the speaker's ability value is the fallback. Without a
  // StoryManager the current value stays 0, so ">=30" fails and "<30" holds.
  if (auto* store = StoryManager::main.Get()) {
    if (auto data = store->GetAbilityDataByName(speaker, ability))
      currentValue = data->currentValue;
    else
      currentValue = store->GetSpeakerAbilityValue(speaker, ability);
  }
  engine::log::Debug("Speaker[{}]/Ability[{}]/current[{}]/condition[{}]", speaker, ability, currentValue,
                     conditionValue);
  if (inequation == "<") return currentValue < conditionValue;
  if (inequation == ">") return currentValue > conditionValue;
  if (inequation == "=") return currentValue == conditionValue;
  if (inequation == ">=") return currentValue >= conditionValue;
  // Only "<=" can be left here, since the operator choice above returns early for anything but
  // these five.
  return currentValue <= conditionValue;
}

bool ScriptExpression::CalcItemTerm(const std::string& text) {
  engine::log::Debug("### item expression");
  std::string name(text::Trim(text::RemoveAll(text, prefixItem)));
  auto item = StoryManager::main ? StoryManager::main->getItemDataByOriginName(name) : nullptr;
  // An item that is unknown or not owned makes the term false, unlike a term that cannot be read,
  // which counts as met.
  if (!item || item->item_id <= 0 || !item->hasItem) return false;
  // Remembered for spending when the whole condition holds; a repeated term is remembered again.
  if (GameManager::main) GameManager::main->listUsedKeyItems.push_back(item);
  return true;
}

}  // namespace Vorlane
