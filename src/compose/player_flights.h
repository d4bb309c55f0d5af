#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "base/random_source.h"
#include "compose/choices.h"
#include "compose/mission_keys.h"
#include "compose/run_settings.h"
#include "compose/side_plan.h"
#include "compose/stage_services.h"
#include "compose/templates.h"
#include "data/planes.h"

namespace missiongen {

// The side's two player flights: the lead flight (the template's "Blue" flight, or in the
// dogfight type the AI bomber group) and its escort (the "Red" flight). A start sequence
// (compose/airfield.h, compose/dogfight.h) forms them once, moves them to its start and
// lays their route, and finishes them once.

// The lead and escort aircraft types, each looked up once: a draw from the map's lists for
// a side drawn at random, else the configured display names (a draw for "Any"). Prints
// "Blue Flight plane type: <name> , Red Flight plane type: <name>". An unknown display
// name or "Any" over an empty aircraft list stops the run.
[[nodiscard]] PlayerAircraft choose_aircraft_types(const StageServices& services, const MissionFrame& frame,
                                                   const SideSettings& side);

// The aircraft of the type setting `<prefix><side>`, looked up once: for "Any" a draw from
// the map's list of `role`, else the aircraft of the configured display name. An unknown
// display name stops the run naming the setting and the list; "Any" over an empty list, or
// a drawn id that is no aircraft, stops it naming the list.
[[nodiscard]] FlightAircraft configured_aircraft(const StageServices& services, const MissionFrame& frame,
                                                 const SideSettings& side, std::string_view prefix, AircraftRole role);

// The aircraft `id` with its record, looked up once. An id that is no aircraft stops the
// run naming `where` the id came from.
[[nodiscard]] FlightAircraft flight_aircraft(std::string id, std::optional<std::string> configured,
                                             const std::string& where);

// The flights as a start sequence forms them, the planes each is to keep, and the logic
// with the switch of a side nobody plays off.
struct FormedFlights {
  FlightSizes sizes;
  FlightGroups flights;
  std::string logic;
};

// The side's flights formed around `lead_flight`, the group the start sequence took for
// it, in this order: the escort taken with its skill, the flights of a side nobody plays
// out of the cooperative start (its objective switch in `logic` off), the sizes chosen,
// the single player seated, then aircraft, skins and loadout written.
[[nodiscard]] FormedFlights form_flights(const StageServices& services, const SidePassInputs& inputs,
                                         const SideChoices& choices, std::string lead_flight, std::string logic);

// The flights finished for their sizes once their route is laid: the lead flight's
// speeds, both trimmed to their sizes, their fuel, and a flight without planes (or the
// dogfight's escort) emptied.
[[nodiscard]] FlightGroups finish_flights(const MissionFrame& frame, const SideSettings& side,
                                          const SideAircraft& aircraft, const FlightSizes& sizes,
                                          FlightGroups flights);

// The steps of form_flights and finish_flights, in the order they run there, each with a
// contract of its own.

// The escort's template group "Red_flight_<side>" (every game type) with the escort's
// skill: template levels 2 and 1 become skill + 1 and skill. A missing group or a
// `fighter_skill_<side>` outside rookie/regular/veteran stops the run.
[[nodiscard]] std::string take_escort_flight(const MissionKeys& keys, RandomSource& random, const Templates& templates,
                                             const SideSettings& side);

// The flights and the Logic group as leave_unplayed_side returns them.
struct UnplayedSide {
  FlightGroups flights;
  std::string logic;
};

// For a side that no person plays in `played`: both flights leave the cooperative start
// and the side's "objective_switch_<side>" in `logic` (the Logic group) is switched off.
// A played side keeps its flights and `logic` as they are.
[[nodiscard]] UnplayedSide leave_unplayed_side(PlayedSides played, const SideSettings& side, FlightGroups flights,
                                               std::string logic);

// The flight sizes from the settings, or from one random draw of the size table for a
// side drawn at random (its `fighter_count_<side>` is still read).
[[nodiscard]] FlightSizes choose_flight_sizes(const MissionKeys& keys, RandomSource& random, const SideSettings& side);

// Single game type only: both flights leave the cooperative start; on the one side played
// the player's seat follows from `player_slot` (with fall-backs for flights too small for
// it), its AI level becomes 0 and "Player plane:  <seat>" is printed. A seat the flights
// lack sets nothing. A `player_slot` outside its six values stops the run.
[[nodiscard]] FlightGroups seat_single_player(std::ostream& console, const MissionFrame& frame, PlayedSides played,
                                              const SideSettings& side, const FlightSizes& sizes, FlightGroups flights);

// What the aircraft and loadout steps read of the side besides its settings.
struct FlightOutfit {
  Country country;
  Payload payload;
  const SideAircraft& aircraft;
};

// Aircraft ids, skins and weapons written into both flights. In the dogfight type the
// lead flight (the AI bomber group) takes the AI bomber's id, skins and loadout.
[[nodiscard]] FlightGroups write_aircraft_and_loadout(const MissionKeys& keys, const MissionFrame& frame,
                                                      const SideSettings& side, const FlightOutfit& outfit,
                                                      FlightGroups flights);

// Every "Speed = " of the lead flight set to its aircraft's cruise speed; then both
// flights trimmed to their sizes.
[[nodiscard]] FlightGroups set_cruise_speed_and_trim(const SideAircraft& aircraft, const FlightSizes& sizes,
                                                     FlightGroups flights);

// Every "Fuel = " of each flight set to its type's fuel fraction (times 0.8 for a start
// in the air), two decimals.
[[nodiscard]] FlightGroups set_fuel(const SideSettings& side, const SideAircraft& aircraft, FlightGroups flights);

// The escort emptied when it has no planes or in the dogfight type; the lead flight
// emptied when it has none.
[[nodiscard]] FlightGroups drop_empty_flights(const MissionFrame& frame, const FlightSizes& sizes,
                                              FlightGroups flights);

}  // namespace missiongen
