#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "compose/run_state.h"
#include "compose/stage.h"

namespace missiongen {

// The side's AI bomber: "ai_bomber_type_<side>" names it by display name, or "Any"
// chooses from the map's bombers. Sets `ai_bomber` and `ai_bomber_name` and prints
// "AI bomber plane type: <name>". An unknown name or an empty bomber list stops the run.
void choose_ai_bomber_type(Stage& stage, SideState& side);

// The dogfight spawns of the side, after its airfield suffix is known: the rear and the
// forward spawn airfields (by `side.airfield_suffix`) with their anti-aircraft sites
// appended to the run's defences, the spawn groups placed on the airfields' "blue_flight"
// points with the side's spawn list, the air start spawn when the run has forward
// respawn, and the AI bomber group as the side's Blue Flight. A missing helper group,
// point, site, spawn group, spawn object or bomber group, or a suffix outside the three
// start locations, stops the run.
void make_spawns(Stage& stage, SideState& side);

// `spawn_group` with the aircraft list that follows its first "Planes" rebuilt: one entry
// per id of `plane_ids`, in order, offered with `start_code` ("0" in the air, "2" on the
// ground). The list keeps the indentation of the "Planes" line; the text after the old
// list's closing brace and its line end is kept. A group without "Planes" followed by a
// closed brace block stops the run.
[[nodiscard]] std::string create_airfield_planes(std::string_view spawn_group,
                                                 const std::vector<std::string>& plane_ids,
                                                 std::string_view start_code);

// Moves the side's bomber group (`mission_blue_flight`) so that its "wp_0" lies over the
// point "bombers_<side>_1" of "helpers_AI" at 1000 m, turned by that point's heading.
void move_bomber_to_start(Stage& stage, SideState& side);

// The bomber group's route over the side's objectives and back over the rear spawn: per
// objective its strike settings and the waypoints "wp_2_<n>" to "wp_4_<n>"; then "wp_0",
// "wp_1", "wp_5", and the planes no longer start in the air. Leaves the route poses in
// `side.wp` and `side.target_distance`, those of the last objective in wp[2] to wp[4].
void lay_dogfight_route(Stage& stage, SideState& side);

}  // namespace missiongen
