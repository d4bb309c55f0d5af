#pragma once

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "base/random_source.h"
#include "compose/mission_keys.h"
#include "compose/run_settings.h"
#include "compose/side_plan.h"
#include "compose/templates.h"

namespace missiongen {

// A patrol side (scenario 1) switches its patrol logic on and its attack logic off: in
// `logic` the first "Random = " after "patrol_objective_<side>" becomes 100 and the first
// after "attack_objective_<side>" becomes 0. An absent name changes nothing.
[[nodiscard]] std::string set_patrol_switches(const SideSettings& side, std::string logic);

// Prints "Scenario <side> : <scenario>" and "Time of day: <time_of_day>".
void print_scenario_lines(std::ostream& console, std::string_view time_of_day, const SideSettings& side);

// A side's number of objectives and the Logic group with it set.
struct ObjectiveCount {
  int count = 0;
  std::string logic;
};

// The side's number of objectives: 3 in the dogfight game type, where the first
// "Counter = " after "objective_total_<side>" in `logic` becomes 3, else 2. Prints
// "Number of objectives: <n>".
[[nodiscard]] ObjectiveCount count_objectives(std::ostream& console, const MissionFrame& frame,
                                              const SideSettings& side, std::string logic);

// The texts placing a side's objectives edits (`logic`) and reads.
struct ObjectiveTexts {
  std::string logic;              // the Logic group, with the main objective's icon
  std::string_view labels;        // the labels, which caption that icon
  std::string_view defence_pool;  // the defence groups the locations' sites copy
};

// The placed objectives with the texts placing them made.
struct ObjectivesPlaced {
  PlacedObjectives objectives;
  std::string logic;     // `logic` with the main objective's icon moved
  std::string defences;  // the objectives' defence sites, in placing order
};

// What placing a side's objectives reads besides the side.
struct ObjectiveSources {
  const MissionFrame& frame;
  const MissionKeys& keys;
  RandomSource& random;
  std::ostream& console;
  const Templates& templates;
};

// Draws or takes `count` target types from `target_types`, the run's list shared by both
// sides (a configured type, read from mission_target_<side> only for a configured
// non-patrol side, is removed from it for the rest of the run), and places one objective
// group per type: a random variant from "Objectives_<type>" moved onto the
// "primary_target" point of a helper location "objective_<type>_<side>_<n>" and turned by
// its heading. The main objective takes the location nearest to `other_main_location`
// when there is one (lowest number on a tie) and moves the logic icon captioned
// "Objective_<side>" in the logic to the location's centre. "ships" are placed as "boats"
// when the helper group has no ships locations. Defence groups "objective<k>_<side>_<n>" of
// the defence pool go on the location's "AAA_<n>" points. When enemy_objective_visible is on, every map icon
// inside a placed group is enabled. Prints three lines per objective.
// Stops the run on a target list shorter than `count`, a type without a variant or a
// location for the side, and a missing group, point, defence group or logic icon.
[[nodiscard]] ObjectivesPlaced place_objectives(const ObjectiveSources& sources, const SideSettings& side, int count,
                                                std::vector<TargetType>& target_types,
                                                const std::optional<Position>& other_main_location,
                                                ObjectiveTexts texts);

// The side's payload (attack in scenario 3, else bombing), briefing paragraph, attack
// altitude (the plane_altitude base plus 0 to 300, times 1.6, or 1.0 in the first war)
// and strike point (the main objective's "primary_objective" point at that altitude).
// Stops the run on a side without objectives, an altitude outside "low", "medium",
// "high" and a main target type that has no briefing texts.
[[nodiscard]] AttackProfile choose_attack_profile(RandomSource& random, const MissionFrame& frame,
                                                  const SideSettings& side, const PlacedObjectives& objectives);

// `objective` with the value of the first "Enabled = " after every "MCU_Icon" set to 1:
// what a visible enemy objective shows on the map.
[[nodiscard]] std::string with_icons_enabled(std::string_view objective);

}  // namespace missiongen
