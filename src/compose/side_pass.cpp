#include "compose/side_pass.h"

#include "compose/ai_flights.h"
#include "compose/airfield.h"
#include "compose/dogfight.h"
#include "compose/ground_defences.h"
#include "compose/nationality.h"
#include "compose/objectives.h"
#include "compose/player_flights.h"
#include "compose/routes.h"
#include "compose/transports.h"
#include "base/text.h"
#include "data/countries.h"

namespace missiongen {
namespace {

void choose_country(const StageServices& services, const MissionFrame& frame, SidePlan& plan) {
  const std::string key = "country_" + plan.name();
  const std::string country_name = services.keys.text(key);
  plan.country = country_named(plan.name(), frame.theatre_name, country_name, "setting " + quoted(key));
  services.console << country_line(plan.country, country_name) << '\n';
}

void objectives_and_profile(const StageServices& services, const SidePassInputs& inputs,
                            std::vector<std::string>& target_types, const SidePlan& other, SidePlan& plan,
                            SideTexts& texts, MissionPieces& pieces) {
  set_patrol_switches(plan, pieces.mission_logic);
  print_scenario_lines(services.console, inputs.options.time_of_day, plan);
  count_objectives(services.console, inputs.frame, plan, pieces.mission_logic);
  place_objectives(services.keys, services.random, services.console, inputs.templates, target_types, other, plan,
                   texts, pieces);
  choose_attack_profile(services.random, inputs.frame, plan, texts);
}

// In a dogfight players spawn at airfields, and Blue Flight is the AI bomber group.
void flights_to_their_start(const StageServices& services, const SidePassInputs& inputs, SidePlan& plan,
                            SideTexts& texts, MissionPieces& pieces) {
  const MissionFrame& frame = inputs.frame;
  const bool dogfight = frame.dogfight();
  choose_aircraft_types(services.keys, services.random, services.console, services.plane_index, frame, plan);
  if (dogfight) {
    choose_ai_bomber_type(services.keys, services.random, services.console, services.plane_index, frame, plan);
  }
  choose_airfield_suffix(services.keys, services.random, frame, plan);
  if (dogfight) {
    make_spawns(frame, inputs.templates, plan, pieces.defence_pool, pieces.mission_AAA, texts);
  } else {
    prepare_home_airfield(inputs.templates, plan, pieces.defence_pool, pieces.mission_AAA, texts);
  }
  print_airfield_line(services.console, plan);
  take_red_flight(services.keys, services.random, inputs.templates, plan, texts);
  mark_side_not_playable(inputs.played, plan, texts, pieces.mission_logic);
  choose_flight_sizes(services.keys, services.random, plan);
  seat_single_player(services.console, frame, inputs.played, plan, texts);
  if (dogfight) {
    move_bomber_to_start(inputs.templates, plan, texts);
  } else {
    move_flights_to_airfield(plan, texts);
  }
  write_aircraft_and_loadout(services.keys, frame, plan, texts);
}

void route_and_line_up(const StageServices& services, const SidePassInputs& inputs, const SidePlan& other,
                       SidePlan& plan, SideTexts& texts, MissionPieces& pieces) {
  const bool dogfight = inputs.frame.dogfight();
  if (dogfight) {
    lay_dogfight_route(services.random, plan, texts);
  } else {
    lay_route(services.random, inputs.templates, other, plan, texts, pieces.labels);
  }
  set_cruise_speed_and_trim(plan, texts);
  if (!dogfight) line_up_flights(services.console, inputs.frame, inputs.templates, plan, texts, pieces.labels);
  set_fuel(plan, texts);
  drop_empty_flights(inputs.frame, plan, texts);
}

}  // namespace

SideTexts run_side_pass(const StageServices& services, const SidePassInputs& inputs,
                        std::vector<std::string>& target_types, const SidePlan& other, SidePlan& plan,
                        MissionPieces& pieces) {
  SideTexts texts;
  choose_country(services, inputs.frame, plan);
  objectives_and_profile(services, inputs, target_types, other, plan, texts, pieces);
  make_ai_flights(services.keys, services.random, inputs.frame, inputs.templates, inputs.options.season, other, plan,
                  texts);
  flights_to_their_start(services, inputs, plan, texts, pieces);
  route_and_line_up(services, inputs, other, plan, texts, pieces);
  write_flight_plan(services.console, texts, pieces.mission_icons);
  set_detection_trigger(services.random, plan, texts);
  pieces.mission_transports += pick_transports(inputs.templates, inputs.options.season, services.random, plan.side);
  return texts;
}

}  // namespace missiongen
