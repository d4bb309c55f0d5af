/*
 * Formats the local time for the run's clock and holds the one shared instance, created on first
 * use.
 */
#include "base/clock.h"

#include <array>
#include <ctime>

namespace missiongen {

std::string SystemClock::creation_time() const {
  const std::time_t now = std::time(nullptr);
  const std::tm* local = std::localtime(&now);
  std::array<char, 32> buffer{};
  // strftime returns 0 when the result does not fit; this format needs 16 characters and the
  // closing null.
  if (local == nullptr || std::strftime(buffer.data(), buffer.size(), "%Y-%m-%d %H:%M", local) == 0) return {};
  return buffer.data();
}

const Clock& system_clock() {
  static const SystemClock clock;
  return clock;
}

}  // namespace missiongen
