#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "base/random_source.h"
#include "compose/choices.h"
#include "compose/mission_keys.h"
#include "compose/run_settings.h"
#include "compose/side_plan.h"
#include "compose/templates.h"
#include "data/planes.h"

namespace missiongen {

// The side's two player flights: Blue Flight (the lead flight) and Red Flight (its
// escort). Each function is one step of the side's pass and is called in the order
// declared here, with the airfield steps (compose/airfield.h) and the route in between.

// Blue and Red Flight aircraft types: `plan.plane_blue`, `plan.plane_red`, their display
// names and the configured choices (`blue_type_setting`, `red_type_setting`, "Any" for a
// side drawn at random). Prints "Blue Flight plane type: <name> , Red Flight plane type:
// <name>". An unknown display name or "Any" over an empty aircraft list stops the run.
void choose_aircraft_types(const MissionKeys& keys, RandomSource& random, std::ostream& console,
                           const PlaneIndex& plane_index, const MissionFrame& frame, SidePlan& plan);

// `texts.mission_blue_flight` is the template group by scenario: "Blue_flight_<side>_1"
// (patrol), "_5" (transport), "_2" (every other scenario). Not for the dogfight type,
// where the AI bomber group stands in. A missing group stops the run.
void take_blue_flight(const Templates& templates, const SidePlan& plan, SideTexts& texts);

// `texts.mission_red_flight` is the template group "Red_flight_<side>" (every game type)
// with the escort's skill: template levels 2 and 1 become skill + 1 and skill. A missing
// group or a `fighter_skill_<side>` outside rookie/regular/veteran stops the run.
void take_red_flight(const MissionKeys& keys, RandomSource& random, const Templates& templates, const SidePlan& plan,
                     SideTexts& texts);

// For a side that no person plays in `played`: both flights leave the cooperative start
// and the side's "objective_switch_<side>" in `logic` (the Logic group) is switched off.
// Does nothing for a played side.
void mark_side_not_playable(PlayedSides played, const SidePlan& plan, SideTexts& texts, std::string& logic);

// `plan.fighter_count` and `plan.bomber_count` from the settings, or from one random draw
// of the size table for a side drawn at random (its `fighter_count_<side>` is still read).
void choose_flight_sizes(const MissionKeys& keys, RandomSource& random, SidePlan& plan);

// Single game type only: both flights leave the cooperative start; on the one side played
// the player's seat follows from `player_slot` (with fall-backs for flights too small for
// it), its AI level becomes 0 and "Player plane:  <seat>" is printed. A seat the flights
// lack sets nothing. A `player_slot` outside its six values stops the run.
void seat_single_player(std::ostream& console, const MissionFrame& frame, PlayedSides played, const SidePlan& plan,
                        SideTexts& texts);

// Aircraft ids, skins and weapons written into both flights. In the dogfight type Blue
// Flight (the AI bomber group) takes `plan.ai_bomber`'s id and loadout; its skin is still
// formed from `plan.plane_blue`.
void write_aircraft_and_loadout(const MissionKeys& keys, const MissionFrame& frame, const SidePlan& plan,
                                SideTexts& texts);

// Every "Speed = " of Blue Flight set to `plan.plane_blue`'s cruise speed; then both
// flights trimmed to `plan.bomber_count` and `plan.fighter_count` planes.
void set_cruise_speed_and_trim(const SidePlan& plan, SideTexts& texts);

// Every "Fuel = " of each flight set to its type's fuel fraction (times 0.8 for a start
// in the air), two decimals.
void set_fuel(const SidePlan& plan, SideTexts& texts);

// Red Flight emptied when `plan.fighter_count` is 0 or in the dogfight type; Blue Flight
// emptied when `plan.bomber_count` is 0.
void drop_empty_flights(const MissionFrame& frame, const SidePlan& plan, SideTexts& texts);

}  // namespace missiongen
