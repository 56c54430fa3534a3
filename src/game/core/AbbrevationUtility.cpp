/*
 * Turns numbers into short texts in three ways that differ in rounding and in where each step
 * begins.
 */
#include "game/core/AbbrevationUtility.h"

#include <cmath>

#include <fmt/format.h>

namespace Vorlane {

const std::map<int, std::string> AbbrevationUtility::abbrevations{{1000, "K"}, {1000000, "M"}, {1000000000, "B"}};

std::string AbbrevationUtility::AbbreviateNumber(float number) {
  // Walks the ascending map backwards, so the largest threshold reached wins: 2500000 stops at
  // 1000000 and gives "2M".
  for (auto it = abbrevations.rbegin(); it != abbrevations.rend(); ++it) {
    if (std::fabs(number) >= static_cast<float>(it->first))
      return fmt::format("{}{}", static_cast<long long>(std::floor(number / static_cast<float>(it->first))),
                         it->second);
  }
  return fmt::format("{}", number);
}

std::string AbbrevationUtility::intToSimple(int val) {
  // A negative value fails each test and is printed in full. Rounding follows the choice of step,
  // so 999999 gives "1000.00K".
  if (val > 1000000000) return fmt::format("{:.2f}B", val * 1e-9);
  if (val > 1000000) return fmt::format("{:.2f}M", val * 1e-6);
  if (val > 1000) return fmt::format("{:.2f}K", val * 0.001);
  return fmt::format("{}", val);
}

std::string AbbrevationUtility::FormatNumberFirstDecimalPlace(int val) {
  if (val >= 1000000000) return fmt::format("{:.1f}B", static_cast<float>(val * 1e-9));
  if (val >= 1000000) return fmt::format("{:.1f}M", static_cast<float>(val * 1e-6));
  if (val >= 100) return fmt::format("{:.1f}K", static_cast<float>(val * 0.001));
  return fmt::format("{}", val);
}

}  // namespace Vorlane
