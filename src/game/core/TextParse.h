#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Number and text helpers shared by the readers of server data and script rows. Numbers are read with
// a point, whatever the locale.
namespace Vorlane::text {

// Leading and trailing ASCII white space removed.
std::string_view Trim(std::string_view text);
// A decimal integer with an optional sign; white space around it is allowed. False on anything else,
// also when the value does not fit.
bool ParseInt32(std::string_view text, int32_t& value);
bool ParseInt64(std::string_view text, int64_t& value);
// A decimal number with a point; white space around it is allowed.
bool ParseFloat(std::string_view text, float& value);
// Like ParseInt32, 0 when the text does not read.
int32_t IntOrZero(std::string_view text);

// Every piece between separators, empty pieces included ("" gives one empty piece).
std::vector<std::string> Split(std::string_view text, std::string_view separator);
bool Contains(std::string_view text, std::string_view part);
// Every occurrence of `from` replaced; an empty `from` changes nothing.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);
std::string RemoveAll(std::string text, std::string_view part);
// Number of (non-overlapping) occurrences of `word` in `text`.
int CountOf(std::string_view text, std::string_view word);
std::string ToUpper(std::string text);
// A player's own text (a nickname) to put into a label that reads tags: it shows as typed, because an
// invisible word joiner after each "<" keeps any tag from taking effect.
std::string AsTyped(std::string text);

}  // namespace Vorlane::text
