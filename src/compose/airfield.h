#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "base/random_source.h"
#include "compose/mission_keys.h"
#include "compose/run_settings.h"
#include "compose/side_plan.h"
#include "compose/templates.h"

namespace missiongen {

// The side's home airfield and the start of its two player flights. Called in the side's
// pass in the order declared here, between the player-flight steps
// (compose/player_flights.h).

// `plan.airfield_suffix` ("01", "02", "03") from `start_location_<side>` ("close to", "not
// far behind", "far behind"), read in every game type; outside the dogfight type a side
// drawn at random then draws the suffix instead. A value outside the three stops the run.
void choose_airfield_suffix(const MissionKeys& keys, RandomSource& random, const MissionFrame& frame, SidePlan& plan);

// `texts.helpers_airfield` is the helper group "helpers_airfield_<side>_<suffix>"; each of
// its points "AAA_<i>" (i up to the number of "AAA_" in it) gets a copy of the site group
// "airfield_<side>_<i>" of `defence_pool` appended to `defences`; then Blue Flight's
// template group is taken (take_blue_flight). A missing group or point stops the run.
// REQUIRES: a game type other than dogfight, whose players spawn at their airfields.
void prepare_home_airfield(const Templates& templates, const SidePlan& plan, std::string_view defence_pool,
                           std::string& defences, SideTexts& texts);

// "Airfield for <side>: <suffix>", in every game type.
void print_airfield_line(std::ostream& console, const SidePlan& plan);

// Both flights shifted, without turning, so that each one's "land_waypoint" lies on the
// airfield's "wp_0". A flight without "land_waypoint" stops the run; `plan` names the
// side and its airfield in the message.
void move_flights_to_airfield(const SidePlan& plan, SideTexts& texts);

// The planes lined up for `plan.plane_start`: in pairs on the runway behind
// "flight_takeoff" (escort first), side by side on the ramp points, or in the air behind
// `plan.wp[2]` along the leg from `plan.wp[1]`, which also adds the "Air Start" icon of
// the template group "Flight_Plan_<side>" to `texts.icons` and captions it in `labels`.
// Not for the dogfight type.
void line_up_flights(std::ostream& console, const MissionFrame& frame, const Templates& templates,
                     const SidePlan& plan, SideTexts& texts, std::string& labels);

}  // namespace missiongen
