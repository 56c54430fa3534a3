#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A local date and time to the second, with no time zone: what the player's clock shows.
class DateTime {
 public:
  DateTime() = default;
  static DateTime FromFields(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  // "yyyy-MM-dd HH:mm:ss", also "yyyy-MM-dd" and "yyyy-MM-ddTHH:mm:ss"; nothing for anything else.
  static std::optional<DateTime> Parse(std::string_view text);

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;

  // Seconds since 0001-01-01 00:00:00 on the proleptic calendar.
  int64_t Seconds() const { return seconds_; }
  // Whole days since 0001-01-01.
  int64_t DayNumber() const;
  DateTime Date() const;
  DateTime AddSeconds(int64_t seconds) const { return DateTime(seconds_ + seconds); }
  DateTime AddDays(int days) const { return DateTime(seconds_ + int64_t{days} * 86400); }

  // "yyyy-MM-dd HH:mm:ss", as the servers want local times.
  std::string Format() const;
  // Custom pattern with yyyy MM dd HH mm ss.
  std::string Format(std::string_view pattern) const;

  friend auto operator<=>(const DateTime&, const DateTime&) = default;

 private:
  explicit DateTime(int64_t seconds) : seconds_(seconds) {}
  int64_t seconds_ = 0;
};

}  // namespace engine
