/*
 * Finds a scenario's name by comparing its number as text, so "2" matches but "02" throws a
 * GenerationError.
 */
#include "data/scenarios.h"

#include "base/generation_error.h"
#include "base/numbers.h"
#include "base/text.h"

namespace missiongen {

std::string_view scenario_name(std::string_view number) {
  for (const ScenarioRow& row : SCENARIOS) {
    if (row.number == number) return row.name;
  }
  throw GenerationError("SCENARIOS has no scenario " + quoted(number));
}

}  // namespace missiongen
