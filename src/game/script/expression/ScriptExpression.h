#pragma once

#include <string>

namespace Vorlane {

// One token of a condition, or the result of a merged run ("True" or "False").
class ScriptExpression {
 public:
  static constexpr std::string_view prefixAbility = "@";
  static constexpr std::string_view prefixAbility2 = "*";
  static constexpr std::string_view prefixItem = "$";

  ScriptExpression(std::string text, int priority, bool isOperator, int id)
      : prioriry(priority), expression(text), isOperator(isOperator), ID(id), origin(std::move(text)) {}

  // A literal, a group "[t1,t2,...:n]" or a single term. A term that cannot be verified counts as true.
  bool CalcExpression();

  int prioriry = 0;  // bracket depth; a merged result stands one level lower than its run
  std::string expression;
  bool isOperator = false;
  int ID = -1;  // reading order; a merged result takes its run's first ID

 private:
  bool CalcSingleExpression(const std::string& text);
  bool CalcAbilityTerm(const std::string& text);
  bool CalcItemTerm(const std::string& text);
  bool CannotVerify();

  std::string origin;
  std::string speaker, ability;
  int conditionValue = 0, currentValue = 0;
  std::string inequation;
};

}  // namespace Vorlane
