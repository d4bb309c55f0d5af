#include "compose/side_pass.h"

#include "compose/ai_flights.h"
#include "compose/airfield.h"
#include "compose/dogfight.h"
#include "compose/ground_defences.h"
#include "compose/nationality.h"
#include "compose/objectives.h"
#include "compose/player_flights.h"
#include "compose/routes.h"
#include "data/countries.h"

namespace missiongen {
namespace {

void start_pass(Stage& stage, SideState& side) {
  side.icons.clear();
  side.icon_search = 0;
  side.airfield_suffix = "03";
  const std::string country_name = stage.settings.text("country_" + side.side);
  side.country_flight = country_code(side.side, stage.state.theatre, country_name);
  stage.console << country_line(side.country_flight, country_name) << '\n';
}

void objectives_and_profile(Stage& stage, SideState& side, const SideState& other) {
  set_patrol_switches(stage, side);
  print_scenario_lines(stage, side);
  count_objectives(stage, side);
  place_objectives(stage, side, other);
  choose_attack_profile(stage, side);
}

// In a dogfight players spawn at airfields, and Blue Flight is the AI bomber group.
void flights_to_their_start(Stage& stage, SideState& side) {
  const bool dogfight = stage.state.dogfight();
  choose_aircraft_types(stage, side);
  if (dogfight) choose_ai_bomber_type(stage, side);
  choose_airfield_suffix(stage, side);
  if (dogfight) {
    make_spawns(stage, side);
  } else {
    prepare_home_airfield(stage, side);
  }
  print_airfield_line(stage, side);
  take_red_flight(stage, side);
  mark_side_not_playable(stage, side);
  choose_flight_sizes(stage, side);
  seat_single_player(stage, side);
  if (dogfight) {
    move_bomber_to_start(stage, side);
  } else {
    move_flights_to_airfield(stage, side);
  }
  write_aircraft_and_loadout(stage, side);
}

void route_and_line_up(Stage& stage, SideState& side, const SideState& other) {
  const bool dogfight = stage.state.dogfight();
  if (dogfight) {
    lay_dogfight_route(stage, side);
  } else {
    lay_route(stage, side, other);
  }
  set_cruise_speed_and_trim(stage, side);
  if (!dogfight) line_up_flights(stage, side);
  set_fuel(stage, side);
  drop_empty_flights(stage, side);
}

}  // namespace

void run_side_pass(Stage& stage, SideState& side, SideState& other) {
  start_pass(stage, side);
  objectives_and_profile(stage, side, other);
  make_ai_flights(stage, side, other);
  flights_to_their_start(stage, side);
  route_and_line_up(stage, side, other);
  write_flight_plan(stage, side);
  set_detection_trigger(stage, side);
  add_transports(stage, side);
}

}  // namespace missiongen
