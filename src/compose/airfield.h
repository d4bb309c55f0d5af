#pragma once

#include "compose/stage.h"

namespace missiongen {

// The side's home airfield and the start of its two player flights. Called in the side's
// pass in the order declared here, between the player-flight steps
// (compose/player_flights.h).

// `airfield_suffix` ("01", "02", "03") from `start_location_<side>` ("close to", "not
// far behind", "far behind"), read in every game type; outside the dogfight type a side
// drawn at random then draws the suffix instead. A value outside the three stops the run.
void choose_airfield_suffix(Stage& stage, SideState& side);

// Outside the dogfight type: `helpers_airfield` is the helper group
// "helpers_airfield_<side>_<suffix>"; each of its points "AAA_<i>" (i up to the number of
// "AAA_" in it) gets a copy of the site group "airfield_<side>_<i>" appended to
// `mission_AAA`; then Blue Flight's template group is taken. A missing group or point
// stops the run.
void prepare_home_airfield(Stage& stage, SideState& side);

// "Airfield for <side>: <suffix>", in every game type.
void print_airfield_line(Stage& stage, const SideState& side);

// Both flights shifted, without turning, so that each one's "land_waypoint" lies on the
// airfield's "wp_0". A flight without "land_waypoint" stops the run.
void move_flights_to_airfield(Stage& stage, SideState& side);

// The planes lined up for the side's start type: in pairs on the runway behind
// "flight_takeoff" (escort first), side by side on the ramp points, or in the air behind
// `wp_2` along the leg from `wp_1`, which also adds the "Air Start" icon to the flight
// plan. Not for the dogfight type.
void line_up_flights(Stage& stage, SideState& side);

}  // namespace missiongen
