// Clocks the runtime reads time from. Nothing else reads the system clock: the window player
// uses WallClock, tests and headless runs a ManualClock so runs are deterministic.
#pragma once

#include <chrono>
#include <ctime>

namespace engine {

// Monotonic seconds for frame timing.
class Clock {
 public:
  virtual ~Clock() = default;
  // Called once at the start of every frame, before Now(); a manual clock steps here.
  virtual void BeginFrame() {}
  // Seconds since an arbitrary start, never decreasing.
  virtual double Now() const = 0;
};

class WallClock final : public Clock {
 public:
  double Now() const override;

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// Advances a fixed step at each BeginFrame (0 keeps it still), and by hand with Advance.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(double stepSeconds = 1.0 / 60.0) : step_(stepSeconds) {}
  void BeginFrame() override { now_ += step_; }
  double Now() const override { return now_; }
  void Advance(double seconds) { now_ += seconds; }
  void SetStep(double seconds) { step_ = seconds; }
  double step() const { return step_; }

 private:
  double step_;
  double now_ = 0;
};

// A calendar date in the local time zone.
struct LocalDate {
  int year = 1970, month = 1, day = 1;  // month and day count from 1
  bool operator==(const LocalDate&) const = default;
  auto operator<=>(const LocalDate&) const = default;
  // Days since 1970-01-01 (proleptic Gregorian), for day differences.
  long DaysSinceEpoch() const;
};

// Wall-clock time for calendar days and expiry stamps; injectable for tests.
class CalendarClock {
 public:
  virtual ~CalendarClock() = default;
  // Seconds since the Unix epoch (UTC).
  virtual std::time_t Now() const;
  // Today's date in the local time zone.
  virtual LocalDate Today() const;
};

// A calendar that reads whatever the test sets.
class FixedCalendarClock final : public CalendarClock {
 public:
  explicit FixedCalendarClock(LocalDate today = {2026, 1, 1}, std::time_t now = 1767225600)
      : today_(today), now_(now) {}
  std::time_t Now() const override { return now_; }
  LocalDate Today() const override { return today_; }
  void Set(LocalDate today) { today_ = today; }
  void SetNow(std::time_t now) { now_ = now; }
  void AddDays(int days);

 private:
  LocalDate today_;
  std::time_t now_;
};

}  // namespace engine
