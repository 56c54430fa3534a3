#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/script/expression/ScriptExpression.h"

namespace Vorlane {

// The evaluator of the conditions in a row's "requisite": terms joined by "&" and "|", grouped by
// brackets. A run of terms at one level is an "any" when it holds a "|" and an "all" otherwise; there
// is no precedence between the two. Deeper runs merge first.
class ScriptExpressionParser : public engine::Component {
 public:
  // The latest instance; the story scene has one.
  static inline engine::Ref<ScriptExpressionParser> main;

  static inline const std::string Lpa = "(", Rpa = ")", Lsb = "[", Rsb = "]";
  static constexpr char cLpa = '(', cRpa = ')', cLsb = '[', cRsb = ']', binaryAnd = '&', binaryOr = '|';

  // Evaluates one condition. A true condition spends the key items it named; a false one forgets them.
  bool ParseScriptExpression(const std::string& requisite);
  // Checks and tokenises `expression` into ListExpression; false for a malformed text.
  bool CheckExpressionValidation();
  int GetMaxPrioriry() const;
  // Evaluates one run; none for a run of several terms without an operator.
  std::optional<ScriptExpression> MergeExpressions(std::vector<ScriptExpression>& run);
  static bool CheckExistsExpressionInList(const ScriptExpression& exp, const std::vector<ScriptExpression>& list);
  // Appends a token and empties the caller's term text.
  void AddExpresion(std::string& text, int priority, bool isOperator, int id);
  static int WordCheck(std::string_view origin, std::string_view word);

  std::string expression;
  std::vector<ScriptExpression> ListExpression;
  std::vector<ScriptExpression> ListMergedExpression;
  int expressionID = 0;
  bool finalExpressionResult = false;

 protected:
  void Awake() override { main = this; }
  void OnDestroy() override;

 private:
  bool Evaluate(const std::string& requisite);
  std::vector<ScriptExpression> ListCollectedExpression;
};

}  // namespace Vorlane
