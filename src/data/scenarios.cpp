#include "data/scenarios.h"

#include "mission_text/numbers.h"
#include "run/generation_error.h"

namespace missiongen {

std::string_view scenario_name(std::string_view number) {
  for (const ScenarioRow& row : SCENARIOS) {
    if (row.number == number) return row.name;
  }
  throw GenerationError("SCENARIOS has no scenario " + quoted(number));
}

}  // namespace missiongen
