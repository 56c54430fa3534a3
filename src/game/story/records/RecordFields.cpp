/*
 * Reads typed values out of JSON rows for the record classes, and checks and formats their dates.
 * The short readers hand over to SystemManager, while the Map readers look up the node themselves
 * and convert by its JSON type, falling back to a zero value. ParseDate accepts only text that
 * IsValidDate confirms, so records can pass its parts on to build dates and month-day texts.
 */
#include "game/story/records/RecordFields.h"

#include <array>

#include <fmt/format.h>

#include "game/core/SystemManager.h"
#include "game/core/TextFormat.h"
#include "game/core/TextParse.h"

namespace Vorlane::fields {

std::string Text(const engine::Json& row, std::string_view key) { return SystemManager::GetJsonNodeString(row, key); }
int32_t Int(const engine::Json& row, std::string_view key) { return SystemManager::GetJsonNodeInt(row, key); }
int64_t Long(const engine::Json& row, std::string_view key) { return SystemManager::GetJsonNodeLong(row, key); }
float Float(const engine::Json& row, std::string_view key) { return SystemManager::GetJsonNodeFloat(row, key); }
bool Bool(const engine::Json& row, std::string_view key) { return SystemManager::GetJsonNodeBool(row, key); }

namespace {

const engine::Json* Member(const engine::Json& row, std::string_view key) {
  return SystemManager::GetJsonNode(row, key);
}

}  // namespace

std::string MapText(const engine::Json& row, std::string_view key) {
  const engine::Json* value = Member(row, key);
  // Objects and arrays have no single text form here, so they read as empty, like a missing
  // member.
  if (!value || value->is_object() || value->is_array()) return "";
  return SystemManager::ValueText(*value);
}

int32_t MapInt(const engine::Json& row, std::string_view key) {
  const engine::Json* value = Member(row, key);
  if (!value) return 0;
  // The fraction is cut off, not rounded: 3.9 gives 3 and -3.9 gives -3.
  if (value->is_number()) return static_cast<int32_t>(value->get<double>());
  int32_t parsed = 0;
  // A JSON boolean is neither number nor string, so true gives 0 here, unlike in MapBool.
  return value->is_string() && text::ParseInt32(value->get<std::string>(), parsed) ? parsed : 0;
}

float MapFloat(const engine::Json& row, std::string_view key) {
  const engine::Json* value = Member(row, key);
  if (!value) return 0;
  if (value->is_number()) return value->get<float>();
  float parsed = 0;
  return value->is_string() && text::ParseFloat(value->get<std::string>(), parsed) ? parsed : 0;
}

bool MapBool(const engine::Json& row, std::string_view key) {
  const engine::Json* value = Member(row, key);
  if (!value) return false;
  if (value->is_boolean()) return value->get<bool>();
  if (value->is_number()) return value->get<double>() != 0;
  if (value->is_string()) {
    std::string text = value->get<std::string>();
    // Only these two spellings of true count. "TRUE" is read as a number, gives 0 and so false,
    // while "2" gives true.
    return text == "true" || text == "True" || text::IntOrZero(text) != 0;
  }
  return false;
}

bool IsValidDate(int year, int month, int day) {
  // The month range must be settled here, because month - 1 indexes the table below.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // 2024 and 2000 are leap years; 1900 is not, being divisible by 100 but not by 400.
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // February 2024 gives 28 + 1 = 29, February 2023 gives 28.
  int last = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
  return day <= last;
}

std::string EnglishMonthDay(int month, int day) {
  static constexpr std::array<const char*, 12> kMonths{"January",   "February", "March",    "April",
                                                       "May",       "June",     "July",     "August",
                                                       "September", "October",  "November", "December"};
  // Keeps the index inside the name table; month 13 with day 5 gives just "5".
  if (month < 1 || month > 12) return fmt::format("{}", day);
  return fmt::format("{} {}", kMonths[month - 1], day);
}

std::optional<Date> ParseDate(std::string_view text) {
  auto parts = text::Split(text, "-");
  Date date;
  // The parts are parsed before the range check, which reads the parsed numbers. "2024-03-05"
  // gives 2024, 3 and 5; "2024-03" has too few parts, and "2023-02-29" fails the calendar check.
  if (parts.size() != 3 || !text::ParseInt32(parts[0], date.year) || !text::ParseInt32(parts[1], date.month) ||
      !text::ParseInt32(parts[2], date.day) || !IsValidDate(date.year, date.month, date.day))
    return std::nullopt;
  return date;
}

std::string MonthDayText(int month, int day) {
  constexpr std::string_view kMonthDayText = "6290";  // {0} month, {1} day
  std::string lang = SystemManager::CurrentLanguage();
  // The localized text takes month and day as arguments, so a translation can place them in its
  // own order.
  if (lang == "KO" || lang == "JA") return FormatText(SystemManager::GetLocalizedText(kMonthDayText), month, day);
  return EnglishMonthDay(month, day);
}

}  // namespace Vorlane::fields
