/*
 * Scans the daylight tables for an exact match and throws when there is none, so callers never
 * receive a default.
 */
#include "data/daylight.h"

#include <string>

#include "base/generation_error.h"
#include "base/numbers.h"
#include "base/text.h"

namespace missiongen {

const SunRow& sun(int month) {
  for (const SunRow& row : SUN) {
    if (row.month == month) return row;
  }
  throw GenerationError("SUN has no month " + std::to_string(month));
}

// Case counts: "noon" gives 3, "Noon" throws.
int mission_time_bracket(std::string_view name) {
  for (const MissionTimeRow& row : MISSION_TIMES) {
    if (row.name == name) return row.bracket;
  }
  throw GenerationError("MISSION_TIMES has no time of day " + quoted(name));
}

}  // namespace missiongen
