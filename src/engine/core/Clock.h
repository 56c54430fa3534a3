#pragma once

#include <memory>

#include "engine/core/DateTime.h"

namespace engine {

// The one source of time: the frame loop reads elapsed seconds from it, the game the local date.
// Injected, so that a test or the driver plays ten minutes in a moment.
class Clock {
 public:
  virtual ~Clock() = default;
  // Monotonic seconds since the clock began.
  virtual double Elapsed() const = 0;
  // The local date and time now.
  virtual DateTime LocalNow() const = 0;
};

// Real time and the system's local time zone.
class SystemClock final : public Clock {
 public:
  SystemClock();
  double Elapsed() const override;
  DateTime LocalNow() const override;

 private:
  double start_;
};

// Moves only when told.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(DateTime start = DateTime::FromFields(2026, 1, 1, 9)) : start_(start) {}
  double Elapsed() const override { return elapsed_; }
  DateTime LocalNow() const override { return start_.AddSeconds(static_cast<int64_t>(elapsed_)); }
  void Advance(double seconds) { elapsed_ += seconds; }

 private:
  DateTime start_;
  double elapsed_ = 0;
};

}  // namespace engine
