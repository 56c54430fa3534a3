/*
 * Turns calendar fields into one count of seconds since 0001-01-01 and back again. FromFields and
 * Parse go from fields to seconds through DaysFromCivil; the getters split the seconds into a day
 * and a rest, and CivilFromDays gives the date of that day. Format draws on those getters. Both
 * day conversions count years from March, which puts the leap day last, and must use the same
 * shift of 306 days.
 */
#include "engine/core/DateTime.h"

#include <charconv>

#include <fmt/format.h>

namespace engine {
namespace {

// Days from 0001-01-01 to the given date (proleptic Gregorian), after H. Hinnant's civil algorithms.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // January and February count as months 10 and 11 of the year before, so a leap day shifts no
  // later month.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // The fraction yields the days before a month counted from March: April gives (153 + 2) / 5 =
  // 31.
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 0001-01-01 doe is 306, so the result is 0.
  return era * 146097 + static_cast<int64_t>(doe) - 306;  // days since 0000-03-01 shifted to 0001-01-01
}

struct Civil {
  int64_t y;
  unsigned m, d;
};

Civil CivilFromDays(int64_t z) {
  z += 306;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days before dividing: on the last day of the first four years, doe 1460,
  // plain division would give year 4, while 1459 / 365 gives 3.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {y + (m <= 2), m, d};
}

// Rounds down where plain division rounds toward zero: second -1 falls on day -1, which leaves
// 86399 for the time, 23:59:59.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

bool ReadInt(std::string_view text, size_t at, size_t length, int& out) {
  if (at + length > text.size()) return false;
  auto part = text.substr(at, length);
  // from_chars would take a minus sign, so only digits pass.
  for (char c : part)
    if (c < '0' || c > '9') return false;
  std::from_chars(part.data(), part.data() + part.size(), out);
  return true;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

// Checks no ranges; a day, hour, minute or second past its end carries over, so second 60 becomes
// the next minute's 0.
DateTime DateTime::FromFields(int year, int month, int day, int hour, int minute, int second) {
  int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - DaysFromCivil(1, 1, 1);
  return DateTime(days * 86400 + int64_t{hour} * 3600 + int64_t{minute} * 60 + second);
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  int y, mo, d, h = 0, mi = 0, s = 0;
  if (text.size() < 10 || !ReadInt(text, 0, 4, y) || text[4] != '-' || !ReadInt(text, 5, 2, mo) || text[7] != '-' ||
      !ReadInt(text, 8, 2, d))
    return std::nullopt;
  if (text.size() > 10) {
    if (text.size() < 19 || (text[10] != ' ' && text[10] != 'T') || !ReadInt(text, 11, 2, h) || text[13] != ':' ||
        !ReadInt(text, 14, 2, mi) || text[16] != ':' || !ReadInt(text, 17, 2, s))
      return std::nullopt;
    // Fractions of a second and a trailing zone mark are allowed and ignored.
    for (char c : text.substr(19))
      if (!(c == '.' || c == 'Z' || (c >= '0' && c <= '9'))) return std::nullopt;
  }
  // The month is checked before DaysInMonth uses it as an index. Negative times cannot occur, as
  // ReadInt takes digits only.
  if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || s > 59) return std::nullopt;
  return FromFields(y, mo, d, h, mi, s);
}

int64_t DateTime::DayNumber() const { return FloorDiv(seconds_, 86400); }
DateTime DateTime::Date() const { return DateTime(DayNumber() * 86400); }

int DateTime::Year() const { return static_cast<int>(CivilFromDays(DayNumber() + DaysFromCivil(1, 1, 1)).y); }
int DateTime::Month() const { return static_cast<int>(CivilFromDays(DayNumber() + DaysFromCivil(1, 1, 1)).m); }
int DateTime::Day() const { return static_cast<int>(CivilFromDays(DayNumber() + DaysFromCivil(1, 1, 1)).d); }
int DateTime::Hour() const { return static_cast<int>((seconds_ - DayNumber() * 86400) / 3600); }
int DateTime::Minute() const { return static_cast<int>((seconds_ - DayNumber() * 86400) % 3600 / 60); }
int DateTime::Second() const { return static_cast<int>((seconds_ - DayNumber() * 86400) % 60); }
// 0001-01-01 was a Monday.
std::string DateTime::Format() const { return Format("yyyy-MM-dd HH:mm:ss"); }

// Case tells month MM from minute mm. A character that starts no full token is copied as it is, so
// a single M stays M.
std::string DateTime::Format(std::string_view pattern) const {
  std::string out;
  for (size_t i = 0; i < pattern.size();) {
    auto rest = pattern.substr(i);
    if (rest.starts_with("yyyy")) {
      out += fmt::format("{:04}", Year());
      i += 4;
    } else if (rest.starts_with("MM")) {
      out += fmt::format("{:02}", Month());
      i += 2;
    } else if (rest.starts_with("dd")) {
      out += fmt::format("{:02}", Day());
      i += 2;
    } else if (rest.starts_with("HH")) {
      out += fmt::format("{:02}", Hour());
      i += 2;
    } else if (rest.starts_with("mm")) {
      out += fmt::format("{:02}", Minute());
      i += 2;
    } else if (rest.starts_with("ss")) {
      out += fmt::format("{:02}", Second());
      i += 2;
    } else {
      out += pattern[i++];
    }
  }
  return out;
}

}  // namespace engine
