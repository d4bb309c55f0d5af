#pragma once

#include <string>
#include <string_view>

#include "compose/run_state.h"
#include "compose/stage.h"

namespace missiongen {

// A patrol side (scenario 1) switches its patrol logic on and its attack logic off: in
// state.mission_logic the first "Random = " after "patrol_objective_<side>" becomes 100
// and the first after "attack_objective_<side>" becomes 0. An absent name changes nothing.
void set_patrol_switches(Stage& stage, const SideState& side);

// Prints "Scenario <side> : <scenario>" and "Time of day: <time_of_day>".
void print_scenario_lines(Stage& stage, const SideState& side);

// Sets side.objective_count: 3 in the dogfight game type, where the first "Counter = " after
// "objective_total_<side>" in state.mission_logic becomes 3, else 2. Prints
// "Number of objectives: <n>".
void count_objectives(Stage& stage, SideState& side);

// Draws or takes the side's target types (a configured type, read from
// mission_target_<side> only for a configured non-patrol side, is removed from the shared
// state.objective_types_map for the rest of the run) and places one objective group per
// type: a random variant from "Objectives_<type>" moved onto the "primary_target" point of
// a helper location "objective_<type>_<side>_<n>" and turned by its heading. The main
// objective takes the location nearest to other.main_location when that is set (lowest number on
// a tie), sets side.main_location and side.pos_group and moves the logic icon captioned
// "Objective_<side>" to the location's centre. "ships" are placed as "boats" when the
// helper group has no ships locations. Defence groups "objective<k>_<side>_<n>" of the pool
// go on the location's "AAA_<n>" points, appended to state.mission_AAA. Prints three lines
// per objective. Sets side.objective_types and side.mission_objective.
// Stops the run on a target list shorter than side.objective_count, a type without a variant or a
// location for the side, and a missing group, point, defence group or logic icon.
void place_objectives(Stage& stage, SideState& side, const SideState& other);

// The side's payload kind (1 in scenario 3, else 2), briefing paragraph, attack altitude
// (side.target_altitude: the plane_altitude base plus 0 to 300, times 1.6, or 1.0 in the
// "WW1" theatre) and side.wp_target (the main objective's "primary_objective" point at that
// altitude). Stops the run on an altitude outside "low", "medium", "high" and on a main
// target type that has no briefing texts.
void choose_attack_profile(Stage& stage, SideState& side);

// When enemy_objective_visible is on, every map icon inside the placed objectives of both
// sides is enabled, allied first.
void show_enemy_objectives(Stage& stage);

}  // namespace missiongen
