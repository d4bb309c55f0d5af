#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "base/random_source.h"
#include "compose/mission_keys.h"
#include "compose/run_settings.h"
#include "compose/routes.h"
#include "compose/side_plan.h"
#include "compose/stage_services.h"
#include "compose/templates.h"
#include "mission_text/mcu_icon.h"

namespace missiongen {

// The ground start's flights with the texts it made for the side pass to store.
struct GroundStart {
  StartedFlights started;
  std::string defences;  // the home airfield's anti-aircraft sites
  std::string logic;     // `logic` with the switch of a side nobody plays off
  std::string labels;    // `labels` with the flight plan's captions
};

// The ground start of the side's flights at its home airfield, in its order: the
// airfield and its defences, the lead flight's group, the airfield line, the flights
// formed (compose/player_flights.h), their move onto the airfield, the route with its
// detection trigger (compose/routes.h), the flights finished for their sizes, and the
// line-up for the start type with an air start's icon. The airfield's defences come from
// `defence_pool`; the flights formed switch the logic of a side nobody plays in `logic`;
// the route and an air start caption their icons in `labels`. Not for the dogfight type.
[[nodiscard]] GroundStart start_on_the_ground(const StageServices& services, const SidePassInputs& inputs,
                                              const SideChoices& choices, std::string_view defence_pool,
                                              std::string logic, std::string labels);

// The ground start's lead flight, its template group by scenario: "Blue_flight_<side>_1"
// (patrol), "_5" (transport), "_2" (every other scenario). A missing group stops the run.
[[nodiscard]] std::string take_lead_flight(const Templates& templates, const SideSettings& side);

// The side's home airfield: its helper group, how messages name it, and its defences.
struct HomeAirfield {
  std::string helpers;
  std::string label;     // group "helpers_airfield_allied_01" of "Helpers_B"
  std::string defences;  // the anti-aircraft sites placed on it
};

// The helper group "helpers_airfield_<side>_<suffix>"; each of its points "AAA_<i>" (i up
// to the number of "AAA_" in it) gets a copy of the site group "airfield_<side>_<i>" of
// `defence_pool` in the airfield's defences. A missing group or point stops the run.
[[nodiscard]] HomeAirfield prepare_home_airfield(const Templates& templates, const SideSettings& side,
                                                 std::string_view suffix, std::string_view defence_pool);

// Both flights shifted, without turning, so that each one's "land_waypoint" lies on the
// airfield's "wp_0". A flight without "land_waypoint" stops the run naming the side.
[[nodiscard]] FlightGroups move_flights_to_airfield(const SideSettings& side, const HomeAirfield& airfield,
                                                    FlightGroups flights);

// The flights lined up for the side's start type, an air start's icon, and the labels
// with its caption.
struct LinedUp {
  FlightGroups flights;
  std::optional<MCU_Icon> air_start_icon;
  std::string labels;
};

// The planes lined up for the start type: in pairs on the runway behind
// "flight_takeoff" (escort first), side by side on the ramp points, or in the air behind
// the route's wp[2] along the leg from wp[1]. An air start takes the flight plan's next
// icon as its "Air Start" icon at the lead flight's last plane (where its leader would
// stand when it has none), captioned in the returned `labels`; without an icon left it stops
// the run.
[[nodiscard]] LinedUp line_up_flights(std::ostream& console, const SideSettings& side, const PlayerAircraft& aircraft,
                                      const HomeAirfield& airfield, const LaidRoute& laid, FlightGroups flights,
                                      std::string labels);

}  // namespace missiongen
