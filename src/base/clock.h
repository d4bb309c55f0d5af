#pragma once

#include <string>

namespace missiongen {

// The one clock of a run: the moment the mission is created, as the briefing shows it.
class Clock {
 public:
  virtual ~Clock() = default;
  // "YYYY-MM-DD HH:MM" on a 24-hour clock; empty when the time cannot be told.
  [[nodiscard]] virtual std::string creation_time() const = 0;
};

// The local date and time now.
class SystemClock final : public Clock {
 public:
  [[nodiscard]] std::string creation_time() const override;
};

// A moment given by the caller, for runs that must come out the same every time.
class FixedClock final : public Clock {
 public:
  explicit FixedClock(std::string creation_time) : creation_time_(std::move(creation_time)) {}
  [[nodiscard]] std::string creation_time() const override { return creation_time_; }

 private:
  std::string creation_time_;
};

// The system clock shared by every run that is given no other.
[[nodiscard]] const Clock& system_clock();

}  // namespace missiongen
