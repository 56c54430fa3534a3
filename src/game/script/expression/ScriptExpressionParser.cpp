/*
 * Evaluates a text condition by reducing a flat token list. CheckExpressionValidation cuts the
 * text into terms and operators, each with its bracket depth and a running ID. Evaluate then
 * replaces one run after another, deepest level first, with a single True or False token until one
 * token is left. The lists and the ID counter are members reused by each evaluation, so an
 * instance works on one condition at a time. ParseScriptExpression wraps this and settles the key
 * items by the result.
 */
#include "game/script/expression/ScriptExpressionParser.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/core/TextParse.h"
#include "game/stage/GameManager.h"

namespace Vorlane {
namespace {

// Compares plain chars, so the bytes of UTF-8 text need no cast, as they would for std::isspace.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

void ScriptExpressionParser::OnDestroy() {
  if (main.Get() == this) main.Reset();
}

bool ScriptExpressionParser::ParseScriptExpression(const std::string& requisite) {
  // Items the condition names are remembered while it is evaluated; a true result spends them, a false
  // one forgets them, so they never ride along into an unrelated condition.
  GameManager* game = GameManager::main.Get();
  // Entries already in the list before this condition lie below this mark and survive a false
  // result. A malformed condition also counts as false and is rolled back the same way.
  size_t remembered = game ? game->listUsedKeyItems.size() : 0;
  bool result = Evaluate(requisite);
  if (game) {
    if (result)
      game->ConsumeKeyItmes();
    else if (game->listUsedKeyItems.size() > remembered)
      game->listUsedKeyItems.resize(remembered);
  }
  return result;
}

bool ScriptExpressionParser::Evaluate(const std::string& requisite) {
  expression = text::RemoveAll(requisite, " ");
  expressionID = 0;
  ListMergedExpression.clear();
  finalExpressionResult = false;
  if (!CheckExpressionValidation()) {
    engine::log::Warning("Wrong Expression");
    return false;
  }

  int level = GetMaxPrioriry();
  engine::log::Debug("First Max Prioirity {}", level);
  // With "a&(b|c)", level 1 merges b|c into a token of level 0. Level 0 then merges a, & and that
  // token into one of level -1, which ends the loop. A level is left once it holds no more tokens.
  while (level >= 0) {
    engine::log::Debug("maxPriority is collecting : {}", level);
    ListCollectedExpression.clear();
    ListMergedExpression.clear();
    // Stops at the first token of another level, so that in "(a|b)&(c|d)" the two groups merge in
    // separate passes and not as one run of four terms.
    for (auto& token : ListExpression) {
      if (token.prioriry == level)
        ListCollectedExpression.push_back(token);
      else if (!ListCollectedExpression.empty())
        break;
    }
    engine::log::Debug("maxPriority collection count : {}", ListCollectedExpression.size());
    if (ListCollectedExpression.empty()) {
      --level;
      continue;
    }
    auto merged = MergeExpressions(ListCollectedExpression);
    // Terms with no operator between them cannot be merged: the condition is malformed.
    if (!merged) return false;
    for (auto& token : ListExpression)
      if (!CheckExistsExpressionInList(token, ListCollectedExpression)) ListMergedExpression.push_back(token);
    ListMergedExpression.push_back(*merged);
    // The merged token was appended last. Sorting by ID puts it back where its run began, which
    // the search for an unbroken run relies on.
    std::ranges::sort(ListMergedExpression, {}, &ScriptExpression::ID);  // IDs are unique
    ListExpression = std::move(ListMergedExpression);
    ListMergedExpression.clear();
  }

  // An empty condition has no tokens and ends here as false.
  if (ListExpression.size() != 1) {
    engine::log::Warning("!!! Expression Parse Error!! final expression count : {}. ", ListExpression.size());
    return false;
  }
  finalExpressionResult = ListExpression.front().CalcExpression();
  return finalExpressionResult;
}

bool ScriptExpressionParser::CheckExpressionValidation() {
  ListExpression.clear();
  if (WordCheck(expression, Lpa) != WordCheck(expression, Rpa)) {
    engine::log::Warning("Not match parentheses");
    return false;
  }
  if (WordCheck(expression, Lsb) != WordCheck(expression, Rsb)) {
    engine::log::Warning("Not match SB");
    return false;
  }
  int depth = 0;
  std::string term;
  bool inSquare = false;
  for (char c : expression) {
    if (IsSpace(c)) continue;
    if (c == binaryAnd || c == binaryOr) {
      if (!term.empty()) AddExpresion(term, depth, false, expressionID++);
      // AddExpresion clears the string it is given, so the operator needs one of its own.
      std::string op(1, c);
      AddExpresion(op, depth, true, expressionID++);
    } else if (c == cLpa) {
      ++depth;
    } else if (c == cRpa) {
      // The term is added before the depth drops, because it belongs to the level inside the
      // bracket.
      if (!term.empty()) AddExpresion(term, depth, false, expressionID++);
      --depth;
    } else {
      if (c == cRsb && !inSquare) {
        engine::log::Warning("Wrong Square Close");
        return false;
      }
      // Square brackets do not change the depth. They stay in the term's text, since
      // CalcExpression resolves the group.
      if (c == cLsb) inSquare = true;
      if (c == cRsb) inSquare = false;
      term += c;
    }
  }
  if (!term.empty()) AddExpresion(term, depth, false, expressionID++);
  return true;
}

int ScriptExpressionParser::GetMaxPrioriry() const {
  int highest = 0;
  for (auto& token : ListExpression) highest = std::max(highest, token.prioriry);
  return highest;
}

// Stops at the term that decides the result, so later terms of the run are not calculated. "a&b|c"
// holds a "|" and is true as soon as one of the three is. The result goes one level up, under the
// run's first ID.
std::optional<ScriptExpression> ScriptExpressionParser::MergeExpressions(std::vector<ScriptExpression>& run) {
  bool hasOperator = false, hasOr = false;
  for (auto& token : run) {
    hasOperator |= token.isOperator;
    hasOr |= token.isOperator && token.expression == "|";
  }
  bool result;
  if (hasOperator && hasOr) {
    result = false;
    for (auto& token : run)
      if (!token.isOperator && token.CalcExpression()) {
        result = true;
        break;
      }
  } else if (hasOperator) {
    result = true;
    for (auto& token : run)
      if (!token.isOperator && !token.CalcExpression()) {
        result = false;
        break;
      }
  } else if (run.size() == 1) {
    result = run.front().CalcExpression();
  } else {
    engine::log::Warning("연산자가 없는데 표현식이 여러개라니!! ");
    return std::nullopt;
  }
  return ScriptExpression(result ? "True" : "False", run.front().prioriry - 1, false, run.front().ID);
}

// Compares IDs because the list holds copies and the same text may occur twice in a condition.
bool ScriptExpressionParser::CheckExistsExpressionInList(const ScriptExpression& exp,
                                                         const std::vector<ScriptExpression>& list) {
  return std::ranges::any_of(list, [&exp](const ScriptExpression& other) { return other.ID == exp.ID; });
}

void ScriptExpressionParser::AddExpresion(std::string& text, int priority, bool isOperator, int id) {
  ListExpression.emplace_back(text, priority, isOperator, id);
  text.clear();
}

int ScriptExpressionParser::WordCheck(std::string_view origin, std::string_view word) {
  return text::CountOf(origin, word);
}

}  // namespace Vorlane
