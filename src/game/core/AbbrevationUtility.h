#pragma once

#include <map>
#include <string>

namespace Vorlane {

// Short texts for large numbers (1K, 2.50M).
struct AbbrevationUtility {
  // Threshold to suffix, in ascending order.
  static const std::map<int, std::string> abbrevations;

  // The integer part of the number over the largest threshold it reaches, and that suffix: 1500 → "1K".
  static std::string AbbreviateNumber(float number);
  // Two decimals above each threshold: 1001 → "1.00K"; 1000 → "1000".
  static std::string intToSimple(int val);
  // One decimal; the K step starts at 100: 100 → "0.1K".
  static std::string FormatNumberFirstDecimalPlace(int val);
};

}  // namespace Vorlane
