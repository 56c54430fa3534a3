#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Json.h"

// Short forms of the JSON readers for the record constructors, and the field-name mapping that fills
// a record from the members of the same name.
namespace Vorlane::fields {

std::string Text(const engine::Json& row, std::string_view key);
int32_t Int(const engine::Json& row, std::string_view key);
int64_t Long(const engine::Json& row, std::string_view key);
float Float(const engine::Json& row, std::string_view key);
bool Bool(const engine::Json& row, std::string_view key);

// Field-name mapping: a member that is missing, null or does not convert leaves the zero value. A
// number or a text of digits fills a number; a boolean field takes true, a non-zero number or a text
// "true" or of a non-zero number.
std::string MapText(const engine::Json& row, std::string_view key);
int32_t MapInt(const engine::Json& row, std::string_view key);
float MapFloat(const engine::Json& row, std::string_view key);
bool MapBool(const engine::Json& row, std::string_view key);

// A valid date on the proleptic calendar (29 February only in leap years).
bool IsValidDate(int year, int month, int day);
// "March 5": the full English month name and the day without a leading zero.
std::string EnglishMonthDay(int month, int day);

struct Date {
  int year = 0, month = 0, day = 0;
};
// "year-month-day" as three integers forming a valid date, or nothing.
std::optional<Date> ParseDate(std::string_view text);
// The month and day as shown: the localized text "6290" in Korean and Japanese, else "March 5".
std::string MonthDayText(int month, int day);

}  // namespace Vorlane::fields
