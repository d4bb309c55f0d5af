#pragma once

#include <array>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "base/random_source.h"
#include "compose/mission_keys.h"
#include "compose/mission_pieces.h"
#include "compose/run_settings.h"
#include "compose/side_plan.h"
#include "compose/templates.h"

namespace missiongen {

// A patrol side (scenario 1) switches its patrol logic on and its attack logic off: in
// `logic` the first "Random = " after "patrol_objective_<side>" becomes 100 and the first
// after "attack_objective_<side>" becomes 0. An absent name changes nothing.
void set_patrol_switches(const SidePlan& plan, std::string& logic);

// Prints "Scenario <side> : <scenario>" and "Time of day: <time_of_day>".
void print_scenario_lines(std::ostream& console, std::string_view time_of_day, const SidePlan& plan);

// Sets plan.objective_count: 3 in the dogfight game type, where the first "Counter = "
// after "objective_total_<side>" in `logic` becomes 3, else 2. Prints
// "Number of objectives: <n>".
void count_objectives(std::ostream& console, const MissionFrame& frame, SidePlan& plan, std::string& logic);

// Draws or takes the side's target types from `target_types`, the run's list shared by
// both sides (a configured type, read from mission_target_<side> only for a configured
// non-patrol side, is removed from it for the rest of the run), and places one objective
// group per type: a random variant from "Objectives_<type>" moved onto the
// "primary_target" point of a helper location "objective_<type>_<side>_<n>" and turned by
// its heading. The main objective takes the location nearest to other.main_location when
// that is set (lowest number on a tie), sets plan.main_location and plan.pos_group and
// moves the logic icon captioned "Objective_<side>" in pieces.mission_logic to the
// location's centre. "ships" are placed as "boats" when the helper group has no ships
// locations. Defence groups "objective<k>_<side>_<n>" of pieces.defence_pool go on the
// location's "AAA_<n>" points, appended to pieces.mission_AAA. Prints three lines per
// objective. Sets plan.objective_types and texts.mission_objective (the placed groups,
// main objective first).
// Stops the run on a target list shorter than plan.objective_count, a type without a
// variant or a location for the side, and a missing group, point, defence group or logic
// icon.
void place_objectives(const MissionKeys& keys, RandomSource& random, std::ostream& console, const Templates& templates,
                      std::vector<std::string>& target_types, const SidePlan& other, SidePlan& plan, SideTexts& texts,
                      MissionPieces& pieces);

// The side's payload kind (1 in scenario 3, else 2), briefing paragraph, attack altitude
// (plan.target_altitude: the plane_altitude base plus 0 to 300, times 1.6, or 1.0 in the
// "WW1" theatre) and plan.wp_target (the main objective's "primary_objective" point at
// that altitude). Stops the run on a plan without objectives, an altitude outside "low",
// "medium", "high" and a main target type that has no briefing texts.
void choose_attack_profile(RandomSource& random, const MissionFrame& frame, SidePlan& plan, const SideTexts& texts);

// When enemy_objective_visible is on, every map icon inside the placed objectives of both
// sides is enabled, allied first. `texts` are indexed by index_of(Side).
void show_enemy_objectives(const MissionFrame& frame, std::array<SideTexts, 2>& texts);

}  // namespace missiongen
