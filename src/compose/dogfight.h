#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "base/random_source.h"
#include "compose/mission_keys.h"
#include "compose/run_settings.h"
#include "compose/side_plan.h"
#include "compose/templates.h"
#include "data/planes.h"

namespace missiongen {

// The side's AI bomber: "ai_bomber_type_<side>" names it by display name, or "Any"
// chooses from plan.bombers_all (a fault then names that list of the frame's map). Sets
// plan.ai_bomber and plan.ai_bomber_name and prints "AI bomber plane type: <name>". An
// unknown name or an empty bomber list stops the run.
void choose_ai_bomber_type(const MissionKeys& keys, RandomSource& random, std::ostream& console,
                           const PlaneIndex& plane_index, const MissionFrame& frame, SidePlan& plan);

// The dogfight spawns of the side, after its airfield suffix is known: the rear and the
// forward spawn airfields (by plan.airfield_suffix) with their anti-aircraft sites, taken
// from `defence_pool`, appended to `defences`; the spawn groups placed on the airfields'
// "blue_flight" points with the side's spawn list; the air start spawn when the run has
// forward respawn; and the AI bomber group as texts.mission_blue_flight. A missing helper
// group, point, site, spawn group, spawn object or bomber group, or a suffix outside the
// three start locations, stops the run.
void make_spawns(const MissionFrame& frame, const Templates& templates, const SidePlan& plan,
                 std::string_view defence_pool, std::string& defences, SideTexts& texts);

// `spawn_group` with the aircraft list that follows its first "Planes" rebuilt: one entry
// per id of `plane_ids`, in order, offered with `start_code` ("0" in the air, "2" on the
// ground). The list keeps the indentation of the "Planes" line; the text after the old
// list's closing brace and its line end is kept. A group without "Planes" followed by a
// closed brace block stops the run.
[[nodiscard]] std::string create_airfield_planes(std::string_view spawn_group,
                                                 const std::vector<std::string>& plane_ids,
                                                 std::string_view start_code);

// Moves the side's bomber group (texts.mission_blue_flight) so that its "wp_0" lies over
// the point "bombers_<side>_1" of "helpers_AI" at 1000 m, turned by that point's heading.
void move_bomber_to_start(const Templates& templates, const SidePlan& plan, SideTexts& texts);

// The bomber group's route over the side's placed objectives (texts.mission_objective)
// and back over the rear spawn: per objective its strike settings and the waypoints
// "wp_2_<n>" to "wp_4_<n>"; then "wp_0", "wp_1", "wp_5", and the planes no longer start
// in the air. Leaves the route poses in plan.wp and plan.target_distance, those of the
// last objective in wp[2] to wp[4].
void lay_dogfight_route(RandomSource& random, SidePlan& plan, SideTexts& texts);

}  // namespace missiongen
