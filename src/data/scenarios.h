#pragma once

#include <array>
#include <string_view>

namespace missiongen {

// A scenario number, as its decimal text, and the scenario's name.
struct ScenarioRow {
  std::string_view number;
  std::string_view name;
};

inline constexpr auto SCENARIOS = std::to_array<ScenarioRow>({
    // number, name
    {"0", "Random"},
    {"1", "Patrol"},
    {"2", "Bombing"},
    {"3", "Attack"},
    {"4", "Bombing"},
    {"5", "Transport"},
});

// The name of the scenario numbered `number`; an unknown number stops the run.
[[nodiscard]] std::string_view scenario_name(std::string_view number);

}  // namespace missiongen
